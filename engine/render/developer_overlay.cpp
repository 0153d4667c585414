/*
 * Shows a developer panel built with ImGui and draws debug lines in the world. Initialise creates
 * the GL objects and listens for F1, BeginFrame measures frame time and fixed steps, and Draw
 * builds the panel and hands it to RenderDrawData. DrawLines works apart from the panel, using the
 * program and buffers its caller passes in. ready_ is set only once Initialise has got through its
 * setup, and both Draw and the destructor rely on it to know that an ImGui context exists.
 */
#include "engine/render/developer_overlay.hpp"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <string>
#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/core/time.hpp"
#include "engine/render/debug_draw.hpp"
#include "engine/render/gl.hpp"
#include "engine/render/window.hpp"

namespace engine {

namespace {
// Maps ImGui's coordinates, with y pointing down from the top left, to clip space: (0, 0) becomes
// (-1, 1).
const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";
}  // namespace

DeveloperOverlay::~DeveloperOverlay() {
  // The listener captures this, so it must be removed before the object goes away.
  if (listener_) Window::RemoveEventListener(listener_);
  if (ready_) {
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
}

void DeveloperOverlay::Initialise(Window& window, World&) {
  window_ = &window;
  std::string error;
  program_ = gl::BuildProgram(kVertex, kFragment, &error);
  if (!program_) return;  // the game runs without the overlay
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Stops ImGui from saving window positions to an ini file.
  io.IniFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window.handle(), nullptr);
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // ImGui copies this id into the draw commands that use the font, and RenderDrawData casts it
  // back to a GL texture name.
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture_)));
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(IM_OFFSETOF(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(IM_OFFSETOF(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), reinterpret_cast<void*>(IM_OFFSETOF(ImDrawVert, col)));
  glBindVertexArray(0);
  listener_ = Window::AddEventListener([this](const SDL_Event& ev, Window&) {
    // Key repeats are ignored, so holding F1 toggles once. ImGui receives events only while the
    // panel is visible.
    if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F1 && !ev.key.repeat) visible_ = !visible_;
    if (visible_) ImGui_ImplSDL2_ProcessEvent(&ev);
  });
  ready_ = true;
  // Lets headless runs and screenshots show the overlay without a key press ("lines": with physics lines).
  if (const char* show = std::getenv("BRAWL_DEVELOPER_OVERLAY")) {
    visible_ = std::string(show) == "1" || std::string(show) == "lines";
    physicsLines_ = std::string(show) == "lines";
  }
}

void DeveloperOverlay::BeginFrame() {
  double now = SDL_GetPerformanceCounter() / static_cast<double>(SDL_GetPerformanceFrequency());
  // The first frame has no earlier tick to measure from.
  if (lastTicks_ > 0) frameMs_ = (now - lastTicks_) * 1000.0;
  // A moving average that steadies the readout: an average of 16 ms followed by a 36 ms frame
  // gives 14.4 + 3.6 = 18 ms. While it is still zero, the measured time is taken as it is.
  smoothedMs_ = smoothedMs_ == 0 ? frameMs_ : smoothedMs_ * 0.9 + frameMs_ * 0.1;
  lastTicks_ = now;
  // Rounds because the division may land just off a whole number: an advance of 0.04 with steps of
  // 0.02 counts as 2 even if the quotient comes out at 1.9999.
  fixedSteps_ = static_cast<int>(std::lround((Time::fixedTime - lastFixedTime_) / Time::fixedDeltaTime));
  lastFixedTime_ = Time::fixedTime;
}

void DeveloperOverlay::DrawLines(const glm::mat4& viewProjection, unsigned vao, unsigned vbo, unsigned program) {
  auto& frameLines = DebugDraw::frameLines();
  // Lines queued for this frame are drawn even with the panel hidden; only the line source depends
  // on the panel and its checkbox.
  if (!(visible_ && physicsLines_) && frameLines.empty()) return;
  // Works on a copy, so what the source appends does not end up in the shared frame list.
  std::vector<DebugLine> lines = frameLines;
  if (visible_ && physicsLines_ && DebugDraw::lineSource()) DebugDraw::lineSource()(lines);
  if (lines.empty()) return;
  // Each vertex is seven floats, position then colour, so a line takes 14. The caller's vertex
  // array must describe that layout, and the vertex count below divides by the same 7.
  lineData_.clear();
  for (auto& l : lines)
    for (Vector3 p : {l.from, l.to}) lineData_.insert(lineData_.end(), {p.x, p.y, p.z, l.color.r, l.color.g, l.color.b, l.color.a});
  glUseProgram(program);
  glUniformMatrix4fv(glGetUniformLocation(program, "uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, lineData_.size() * sizeof(float), lineData_.data(), GL_STREAM_DRAW);
  // Without the depth test, lines show through the geometry in front of them.
  glDisable(GL_DEPTH_TEST);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lineData_.size() / 7));
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

void DeveloperOverlay::Draw(World& world, const RenderStats& stats) {
  if (!ready_ || !visible_) return;
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.7f);
  ImGui::Begin("Developer", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
  ImGui::Text("frame %.2f ms (%.0f fps)", smoothedMs_, smoothedMs_ > 0 ? 1000.0 / smoothedMs_ : 0.0);
  ImGui::Text("fixed steps this frame: %d", fixedSteps_);
  // Writes straight to the global time scale, so dragging it affects the running game at once.
  ImGui::SliderFloat("time scale", &Time::timeScale, 0.0f, 2.0f);
  ImGui::Text("objects: %zu", world.ObjectCount());
  ImGui::Text("draw calls %d, triangles %d", stats.drawCalls, stats.triangles);
  // Say so when nothing supplies the lines, rather than leave a switch that seems broken.
  ImGui::Checkbox(DebugDraw::lineSource() ? "physics lines" : "physics lines (no source installed)", &physicsLines_);
  ImGui::End();
  // Finishes the frame; GetDrawData has nothing valid for it before this call.
  ImGui::Render();
  RenderDrawData();
}

void DeveloperOverlay::RenderDrawData() {
  ImDrawData* data = ImGui::GetDrawData();
  if (!data || data->CmdListsCount == 0) return;
  Vector2 drawable = window_->drawableSize();
  // ImGui lays out in window units while the scissor works in framebuffer pixels. A window 800
  // units wide with a drawable of 1600 pixels gives a scale of 2.
  float sx = drawable.x / data->DisplaySize.x, sy = drawable.y / data->DisplaySize.y;
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(program_);
  glUniform2f(glGetUniformLocation(program_, "uScreen"), data->DisplaySize.x, data->DisplaySize.y);
  glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Each list has its own vertices, and its indices count from them, so both buffers are
    // refilled per list. The buffer names stay the same, which keeps the vertex array's attribute
    // setup valid.
    glBufferData(GL_ARRAY_BUFFER, list->VtxBuffer.Size * sizeof(ImDrawVert), list->VtxBuffer.Data, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, list->IdxBuffer.Size * sizeof(ImDrawIdx), list->IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      ImVec4 c = cmd.ClipRect;
      // Clip rectangles measure y down from the top, but glScissor measures up from the bottom.
      // With a drawable 1200 pixels high and a scale of 2, a bottom edge at 100 gives y = 1000.
      glScissor(static_cast<int>(c.x * sx), static_cast<int>(drawable.y - c.w * sy), static_cast<int>((c.z - c.x) * sx),
                static_cast<int>((c.w - c.y) * sy));
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
      // ImGui can be built with 16-bit or 32-bit indices, so the type follows the size of
      // ImDrawIdx.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
    }
  }
  // A scissor left on would cut off later drawing and clears. Blending stays on and the depth test
  // off after this.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

}  // namespace engine
