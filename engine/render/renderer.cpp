/*
 * Draws a world with OpenGL, one frame for each Render call, once Initialise has built the
 * programs, buffers and shadow map that Impl holds. A frame first collects the enabled components
 * from the loaded scenes and picks the scene's size. Each camera then draws its shadow map, opaque
 * meshes, outlines, see-through meshes, particles, debug lines and depth-tested labels, in that
 * order, because later passes test against or blend over earlier ones. The scene is scaled onto
 * the window if it was drawn smaller, and on-top labels, overlays and the developer overlay follow
 * at window size. ReadPixels and SaveScreenshot read the finished frame back.
 */
#include "engine/render/renderer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <optional>
#include <unordered_map>

#include <stb_image_write.h>

#include "engine/core/log.hpp"
#include "engine/render/batch_drawer.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/debug_draw.hpp"
#include "engine/render/developer_overlay.hpp"
#include "engine/render/font.hpp"
#include "engine/render/frustum.hpp"
#include "engine/render/gl.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/outline.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_math.hpp"
#include "engine/render/render_overlay.hpp"
#include "engine/render/render_scale.hpp"
#include "engine/render/scene_target.hpp"
#include "engine/render/shaders.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/render/text_mesh_3d.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

namespace {
// Turns a display colour into linear light with a 2.2 power and drops alpha. The scale is applied
// after the power, so doubling an intensity doubles the light: 0.5 becomes about 0.218, and about
// 0.435 with a scale of 2.
glm::vec3 Linear(Color c, float scale = 1.0f) {
  return glm::vec3(std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)) * scale;
}

// A shader program with a cache of its uniform locations. The id must be set before the first
// lookup and stay the same afterwards, since cached locations belong to that program.
struct Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> locations;
  // Asks OpenGL once per name and remembers the answer. A name the program does not use gives -1,
  // which is cached too; OpenGL ignores uniform calls with that location.
  GLint operator[](const char* name) {
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    GLint loc = glGetUniformLocation(id, name);
    locations.emplace(name, loc);
    return loc;
  }
};

// Creates the mesh's GL objects on first use and keeps the handles on the mesh, even through a
// const reference. Handles from an earlier context mean nothing in a new one, so a changed
// generation makes new ones without deleting the old. An early return binds nothing, so callers
// bind the vertex array themselves.
void Upload(const Mesh& mesh) {
  if (mesh.vertexArray && mesh.glGeneration == gl::ContextGeneration()) return;
  mesh.glGeneration = gl::ContextGeneration();
  glGenVertexArrays(1, &mesh.vertexArray);
  glGenBuffers(1, &mesh.vertexBuffer);
  glGenBuffers(1, &mesh.indexBuffer);
  glBindVertexArray(mesh.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, mesh.vertices.size() * sizeof(MeshVertex), mesh.vertices.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it has to be bound before the index buffer is.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(uint32_t), mesh.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
}

/// Per vertex, the normalised sum of the normals of every vertex at the same place.
std::vector<glm::vec3> SharedNormals(const Mesh& mesh) {
  // Positions are compared on a grid of 1/10000 so that tiny float differences do not split a
  // corner: 0.50001 and 0.50004 both give 5000, while 0.50006 gives 5001.
  auto key = [](const Vector3& p) {
    auto q = [](float v) { return static_cast<int64_t>(std::lround(v * 1e4f)); };
    return std::tuple<int64_t, int64_t, int64_t>(q(p.x), q(p.y), q(p.z));
  };
  std::map<std::tuple<int64_t, int64_t, int64_t>, glm::vec3> sums;
  for (const MeshVertex& v : mesh.vertices) sums[key(v.position)] += rmath::ToGlm(v.normal);
  std::vector<glm::vec3> out;
  out.reserve(mesh.vertices.size());
  for (const MeshVertex& v : mesh.vertices) {
    // At a box corner the three face normals (1,0,0), (0,1,0) and (0,0,1) add up to (1,1,1), about
    // 0.577 on each axis once normalised, so the faces move out together and no gap opens between
    // them.
    glm::vec3 n = sums[key(v.position)];
    // Opposite normals, as on the two sides of a thin sheet, cancel out. Normalising a zero vector
    // would give NaN, so such a vertex keeps its own normal.
    out.push_back(glm::length(n) > 1e-6f ? glm::normalize(n) : rmath::ToGlm(v.normal));
  }
  return out;
}

// Builds a second vertex array for the same mesh, with positions from the shared vertex buffer and
// smoothed normals from a buffer of its own. Upload must come first because its vertex and index
// buffers are reused. The normals are in vertex order, so the same indices fit.
void UploadOutline(const Mesh& mesh) {
  Upload(mesh);
  if (mesh.outlineArray && mesh.outlineGeneration == gl::ContextGeneration()) return;
  mesh.outlineGeneration = gl::ContextGeneration();
  std::vector<glm::vec3> normals = SharedNormals(mesh);
  glGenVertexArrays(1, &mesh.outlineArray);
  glGenBuffers(1, &mesh.outlineNormalBuffer);
  glBindVertexArray(mesh.outlineArray);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glBindBuffer(GL_ARRAY_BUFFER, mesh.outlineNormalBuffer);
  glBufferData(GL_ARRAY_BUFFER, normals.size() * sizeof(glm::vec3), normals.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
}

void DrawOutlineShape(const Mesh& mesh) {
  UploadOutline(mesh);
  glBindVertexArray(mesh.outlineArray);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT, nullptr);
}

// Encloses the mesh's bounding box in a world-space sphere. The lengths of the matrix columns are
// the axis scales, and the largest is used so that uneven scaling cannot push the mesh outside: a
// unit box has radius 0.866, and scaled by (1, 3, 1) it gets 2.598.
void BoundingSphere(const Mesh& mesh, const glm::mat4& model, glm::vec3& centre, float& radius) {
  glm::vec3 lo = rmath::ToGlm(mesh.boundsMin), hi = rmath::ToGlm(mesh.boundsMax);
  centre = glm::vec3(model * glm::vec4((lo + hi) * 0.5f, 1.0f));
  float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
  radius = glm::length(hi - lo) * 0.5f * scale;
}

void DrawMesh(const Mesh& mesh) {
  Upload(mesh);
  glBindVertexArray(mesh.vertexArray);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT, nullptr);
}

// The layout is described to OpenGL in Initialise; a change to the members has to be matched
// there.
struct ParticleVertex {
  glm::vec3 position;
  glm::vec2 uv;
  uint8_t color[4];
};
// Colours with less alpha than this draw blended, after the opaque world, without writing depth.
constexpr float kOpaqueAlpha = 0.999f;
// Clamps before converting, since a float outside the byte's range has no defined result. Adding
// 0.5 rounds to nearest: 0.5 becomes 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

/// What placing a 3D label needs from the camera.
struct LabelView {
  glm::mat4 viewProjection;
  Vector2 windowSize;
  float devicePixels;
  float nearPlane;
  float tanHalfFov;
};

// Everything that lasts between frames: GL objects, the scene scale, overlays, and lists whose
// storage is reused. Initialise fills one completely before the renderer adopts it.
struct Renderer::Impl {
  Program lit, depth, outline, particle, meshParticle, line;
  BatchDrawer batchDrawer;
  SpriteBatch batch, labelsOnTop;
  SceneTarget sceneTarget;
  RenderScale renderScale;
  // Empty until the first frame, so that frame reports no duration.
  std::optional<std::chrono::steady_clock::time_point> lastFrame;
  GLuint shadowFbo = 0, shadowMap = 0;
  int shadowSize = 0;
  GLuint particleVao = 0, particleVbo = 0, instanceVbo = 0, lineVao = 0, lineVbo = 0;
  std::vector<ParticleVertex> particleVertices;
  std::vector<float> instanceData;
  std::vector<std::unique_ptr<RenderOverlay>> overlays;
  DeveloperOverlay developer;

  // Reused every frame.
  std::vector<Camera*> cameras;
  // These lists borrow pointers from the scenes. Collect refills them at the start of a frame, and
  // they must not be used after a component is destroyed.
  std::vector<MeshRenderer*> renderers;
  std::vector<ParticleSystem*> particleSystems;
  std::vector<TextMesh3D*> labels;
  std::vector<Outline*> outlines;
  Light* sun = nullptr;
  RenderSettings* settings = nullptr;
  // For each body with an interpolated pose, the matrix that carries it from its current pose to
  // the drawn one. ModelOf applies it to the body and its descendants.
  std::unordered_map<const Transform*, glm::mat4> corrections;
  struct Item {
    MeshRenderer* renderer;
    glm::mat4 model;
    glm::vec3 centre{};  // world bounding sphere
    float radius = 0.0f;
    float depth = 0.0f;
    float opaqueOrder = 0.0f;  // see the opaque sort in Render
    bool inView = true;
  };
  std::vector<Item> opaque, transparent;
  TextLayoutResult labelLayout;
  bool hasFrame = false;

  // Rebuilds the component lists from the loaded scenes. Cameras end up in rising depth, so one
  // with a higher depth draws over those before it; equal depths keep scene order.
  void Collect(World& world) {
    cameras.clear();
    renderers.clear();
    particleSystems.clear();
    labels.clear();
    outlines.clear();
    sun = nullptr;
    settings = nullptr;
    for (Scene* s : world.LoadedScenes())
      for (GameObject* root : s->roots()) Visit(*root);
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  }
  // Walks the tree parent first. An inactive object cuts off its whole subtree, while a disabled
  // component is skipped alone and the children are still visited. The first enabled Light and
  // RenderSettings found win, and later ones are ignored.
  void Visit(GameObject& obj) {
    if (!obj.activeInHierarchy()) return;
    for (auto& c : obj.components()) {
      Component* comp = c.get();
      if (!comp->enabled()) continue;
      if (auto* r = dynamic_cast<MeshRenderer*>(comp)) renderers.push_back(r);
      else if (auto* p = dynamic_cast<ParticleSystem*>(comp)) particleSystems.push_back(p);
      else if (auto* t = dynamic_cast<TextMesh3D*>(comp)) labels.push_back(t);
      else if (auto* o = dynamic_cast<Outline*>(comp)) outlines.push_back(o);
      else if (auto* cam = dynamic_cast<Camera*>(comp)) cameras.push_back(cam);
      else if (auto* l = dynamic_cast<Light*>(comp)) { if (!sun) sun = l; }
      else if (auto* rs = dynamic_cast<RenderSettings*>(comp)) { if (!settings) settings = rs; }
    }
    for (Transform* child : obj.transform().children()) Visit(child->gameObject());
  }

  // The matrix a transform is drawn with, including interpolation.
  glm::mat4 ModelOf(const Transform& t) const {
    glm::mat4 m = rmath::TRS(t.position(), t.rotation(), t.lossyScale());
    if (corrections.empty()) return m;
    // The nearest ancestor with a correction, or the transform itself, decides. If a body stands
    // at x = 3 but is drawn at 2.5, its correction shifts by -0.5, and a child at x = 4 is drawn
    // at 3.5.
    for (const Transform* p = &t; p; p = p->parent()) {
      auto it = corrections.find(p);
      if (it != corrections.end()) return it->second * m;
    }
    return m;
  }

  /// Appends a label's glyphs (and their outline) to `batch`; the label's normalised device depth, or
  /// nothing when it is behind the camera, empty or too small to read.
  std::optional<float> AppendLabel(const TextMesh3D& label, const LabelView& view, SpriteBatch& out) {
    if (label.text.empty()) return std::nullopt;
    glm::vec3 p = glm::vec3(ModelOf(label.transform())[3]);
    glm::vec4 clip = view.viewProjection * glm::vec4(p, 1.0f);
    // In a perspective projection w is the distance along the view direction. Testing it before
    // the divisions below keeps out points behind the camera and values near zero.
    if (clip.w <= view.nearPlane) return std::nullopt;
    // Maps device coordinates from -1..1 to window pixels: 0 in a window 800 wide lands at 400.
    Vector2 origin{(clip.x / clip.w * 0.5f + 0.5f) * view.windowSize.x, (clip.y / clip.w * 0.5f + 0.5f) * view.windowSize.y};
    // The view is 2 * tanHalfFov * w high at the label's distance. With a tangent of 0.5 and w =
    // 10 that is 10 units, so a character of size 1 in a window 600 high takes 60 pixels.
    float pixels = label.characterSize / (2.0f * view.tanHalfFov * clip.w) * view.windowSize.y;
    if (pixels < 2.0f) return std::nullopt;
    TextLayoutOptions o;
    o.size = pixels;
    o.wrap = false;
    o.alignment = TextAlignment::MiddleCenter;
    o.pixelsPerUnit = view.devicePixels;
    LayoutText(Font::Default(), DecodeUtf8(label.text), o, labelLayout);
    Color oc = label.outlineColor;
    if (oc.a > 0) {
      // The outline is four shifted copies of the text, added before the text itself so that it
      // lies on top. The shift is 6% of the size but at least one pixel: 3.6 at 60 pixels, 1 at
      // 10.
      float w = std::max(1.0f, pixels * 0.06f);
      const Vector2 offsets[4] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}};
      for (const Vector2& off : offsets)
        for (const GlyphQuad& q : labelLayout.quads) out.Glyph(origin + q.min + off, origin + q.max + off, q.uvMin, q.uvMax, oc);
    }
    for (const GlyphQuad& q : labelLayout.quads) out.Glyph(origin + q.min, origin + q.max, q.uvMin, q.uvMax, label.color);
    // A label beyond the far plane would come out above 1, so the depth is held within the device
    // range.
    return std::clamp(clip.z / clip.w, -1.0f, 1.0f);
  }

  // Refills the corrections for this frame. With no source they stay empty and objects are drawn
  // where their transforms stand.
  void GatherInterpolation(InterpolationSource* source) {
    corrections.clear();
    if (!source) return;
    source->ForEachInterpolatedPose([this](const Transform& body, Vector3 p, Quaternion q) {
      glm::mat4 drawn = rmath::TRS(p, q, {1, 1, 1});
      glm::mat4 now = rmath::TRS(body.position(), body.rotation(), {1, 1, 1});
      // Undoes the current pose and then applies the drawn one. Both are built with scale 1, so
      // the object's own scale, which is in the model matrix, is neither removed nor applied
      // twice.
      corrections[&body] = drawn * glm::inverse(now);
    });
  }
};

namespace {
/// The worlds an initialised renderer draws (one, or none in a headless run).
std::vector<const World*>& DrawnWorlds() {
  static std::vector<const World*> worlds;
  return worlds;
}
}  // namespace

Renderer::Renderer(World& world) : world_(world) {}
// Takes the world off the list Draws consults; a world that is not on it leaves the list as it
// was.
Renderer::~Renderer() {
  auto& drawn = DrawnWorlds();
  if (auto it = std::find(drawn.begin(), drawn.end(), &world_); it != drawn.end()) drawn.erase(it);
}

bool Renderer::Draws(World& world) {
  const auto& drawn = DrawnWorlds();
  return std::find(drawn.begin(), drawn.end(), &world) != drawn.end();
}

// Needs a current GL context. The new state is built in a local Impl and adopted in the last step,
// so a failure returns false without replacing the impl_ already there. The window pointer,
// however, is set at once.
bool Renderer::Initialise(Window& window, std::string* error) {
  window_ = &window;
  auto impl = std::make_unique<Impl>();
  auto build = [&](Program& p, const char* vs, const char* fs) {
    p.id = gl::BuildProgram(vs, fs, error);
    return p.id != 0;
  };
  // The chain stops at the first program that fails, so the error text belongs to that one.
  if (!build(impl->lit, shaders::kLitVertex, shaders::kLitFragment) ||
      !build(impl->depth, shaders::kDepthVertex, shaders::kDepthFragment) ||
      !build(impl->outline, shaders::kOutlineVertex, shaders::kFlatFragment) ||
      !build(impl->particle, shaders::kParticleVertex, shaders::kParticleFragment) ||
      !build(impl->meshParticle, shaders::kMeshParticleVertex, shaders::kMeshParticleFragment) ||
      !build(impl->line, shaders::kLineVertex, shaders::kLineFragment) || !impl->batchDrawer.Initialise(error))
    return false;
  // Sampler uniforms hold texture unit numbers and are kept by the program, so setting them once
  // is enough: unit 0 for the colour texture, unit 1 for the shadow map. The program must be in
  // use when they are set.
  glUseProgram(impl->lit.id);
  glUniform1i(impl->lit["uTexture"], 0);
  glUniform1i(impl->lit["uShadowMap"], 1);
  glUseProgram(impl->particle.id);
  glUniform1i(impl->particle["uTexture"], 0);

  // Kept beside the texture because Render uses it for the viewport and the texel size, which must
  // match what was allocated here even if the option changes later.
  impl->shadowSize = options.shadowMapSize;
  glGenTextures(1, &impl->shadowMap);
  glBindTexture(GL_TEXTURE_2D, impl->shadowMap);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, impl->shadowSize, impl->shadowSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling now compares a reference depth with the stored one and returns the result instead of
  // the depth. With linear filtering, neighbouring comparisons can be blended, which softens
  // shadow edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &impl->shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, impl->shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, impl->shadowMap, 0);
  // The framebuffer has depth but no colour attachment. Without turning the draw and read buffers
  // off, some OpenGL versions count it as incomplete.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    if (error) *error = "the shadow map framebuffer is incomplete";
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  glGenVertexArrays(1, &impl->particleVao);
  glGenBuffers(1, &impl->particleVbo);
  glBindVertexArray(impl->particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, impl->particleVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE makes the shader see the bytes as 0 to 1, so 255 arrives as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
  glGenBuffers(1, &impl->instanceVbo);
  glGenVertexArrays(1, &impl->lineVao);
  glGenBuffers(1, &impl->lineVbo);
  glBindVertexArray(impl->lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, impl->lineVbo);
  glEnableVertexAttribArray(0);
  // A line vertex is seven floats, three for position and four for colour, so the stride is 28
  // bytes and the colour starts at byte 12.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);

  // A factory may return null to have no overlay for this world.
  for (auto& factory : RenderOverlayFactories())
    if (auto overlay = factory(world_)) impl->overlays.push_back(std::move(overlay));
  std::stable_sort(impl->overlays.begin(), impl->overlays.end(),
                   [](auto& a, auto& b) { return a->order() < b->order(); });
  impl->developer.Initialise(window, world_);
  // glGetString can return null, and a std::string must not be built from a null pointer.
  const auto* glRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string driver = glRenderer ? glRenderer : "";
  softwareDriver_ = false;
  for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
    softwareDriver_ = softwareDriver_ || driver.find(name) != std::string::npos;
  // Tested before impl_ is assigned, so initialising the same renderer again does not list its
  // world twice.
  if (!impl_) DrawnWorlds().push_back(&world_);
  impl_ = std::move(impl);
  return true;
}

// Draws one frame into the back buffer; does nothing before a successful Initialise. GL state
// changed by one pass is put back or set again before the next relies on it, so passes cannot be
// moved without checking blending, culling, depth writes and the program in use.
void Renderer::Render() {
  if (!impl_) return;
  Impl& r = *impl_;
  stats_ = {};
  Vector2 windowSize = window_->size(), drawable = window_->drawableSize();
  float devicePixels = windowSize.x > 0 ? drawable.x / windowSize.x : 1.0f;
  r.Collect(world_);
  r.GatherInterpolation(interpolation_);
  r.developer.BeginFrame();

  // The scene's size: a share of the window's, the share fixed or following the frame rate.
  const auto now = std::chrono::steady_clock::now();
  if (r.lastFrame && options.adaptiveResolution)
    r.renderScale.AddFrame(std::chrono::duration<double>(now - *r.lastFrame).count());
  // Updated even when adaptive resolution is off, so turning it on later does not feed the scale
  // one huge frame time.
  r.lastFrame = now;
  const float share = std::clamp(options.adaptiveResolution ? r.renderScale.scale() : options.sceneScale,
                                 RenderScale::kSmallest, 1.0f);
  const int windowWidth = static_cast<int>(drawable.x), windowHeight = static_cast<int>(drawable.y);
  // At a share of 0.875, a drawable 1280 pixels wide gives a scene of 1120. The lower bound of 1
  // keeps the size valid when the window has shrunk to nothing.
  int sceneWidth = std::max(1, static_cast<int>(std::lround(drawable.x * share)));
  int sceneHeight = std::max(1, static_cast<int>(std::lround(drawable.y * share)));
  // The separate target is bound only if there is a camera and the sizes differ. If Bind fails,
  // the scene is drawn straight to the window at full size.
  const bool scaled = !r.cameras.empty() && (sceneWidth != windowWidth || sceneHeight != windowHeight) &&
                      r.sceneTarget.Bind(sceneWidth, sceneHeight);
  if (!scaled) {
    sceneWidth = windowWidth;
    sceneHeight = windowHeight;
  }
  const GLuint sceneFramebuffer = scaled ? r.sceneTarget.framebuffer() : 0;
  sceneSize_ = Vector2(static_cast<float>(sceneWidth), static_cast<float>(sceneHeight));
  // Cleared once per frame and not per camera, because the labels of all cameras gather here until
  // the scene is finished.
  r.labelsOnTop.Clear();

  glViewport(0, 0, sceneWidth, sceneHeight);
  // glClear leaves the depth buffer alone while depth writes are off.
  glDepthMask(GL_TRUE);
  // The usual clear sits in the camera loop, so without a camera the old picture would remain.
  if (r.cameras.empty()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  RenderSettings defaults;
  const RenderSettings& env = r.settings ? *r.settings : defaults;
  glm::vec3 sky = Linear(env.ambientSkyColor, env.ambientIntensity), ground = Linear(env.ambientGroundColor, env.ambientIntensity);
  // Without a sun the light colour is black and only the ambient colours light the scene; the
  // direction still has to be a valid one for the shaders.
  glm::vec3 lightDir{0.3f, -0.8f, 0.5f}, lightColor{0, 0, 0};
  float shadowStrength = 0.0f;
  bool shadows = false;
  if (r.sun) {
    lightDir = rmath::ToGlm(r.sun->transform().forward());
    lightColor = Linear(r.sun->color, r.sun->intensity);
    shadowStrength = Mathf::Clamp01(r.sun->shadowStrength);
    shadows = r.sun->shadows != LightShadows::None && shadowStrength > 0.0f;
  }
  lightDir = glm::normalize(lightDir);

  for (Camera* cam : r.cameras) {
    const Transform& ct = cam->transform();
    // Uses the window's size and not the scene's, whose rounding to whole pixels would change the
    // proportions slightly as the share moves.
    float aspect = windowSize.x / std::max(1.0f, windowSize.y);
    glm::mat4 view = rmath::View(ct.position(), ct.rotation());
    glm::mat4 proj = rmath::Perspective(cam->fieldOfView, aspect, cam->nearClipPlane, cam->farClipPlane);
    glm::mat4 viewProj = proj * view;
    glm::vec3 camPos = rmath::ToGlm(ct.position()), camFwd = rmath::ToGlm(ct.forward());

    // Models once per camera, split into opaque and see-through. Meshes outside the view are kept for the
    // shadow pass (they may cast into it) but not drawn.
    const Frustum viewVolume(viewProj);
    r.opaque.clear();
    r.transparent.clear();
    for (MeshRenderer* mr : r.renderers) {
      const Mesh* mesh = mr->mesh();
      if (!mesh) continue;
      Impl::Item item{mr, r.ModelOf(mr->transform())};
      BoundingSphere(*mesh, item.model, item.centre, item.radius);
      // Distance along the view direction, measured to the mesh's origin; negative behind the
      // camera.
      item.depth = glm::dot(glm::vec3(item.model[3]) - camPos, camFwd);
      item.inView = viewVolume.Intersects(item.centre, item.radius);
      // Opaque meshes draw near to far, so the depth test skips shading what is hidden (the software
      // rasteriser pays per shaded pixel). Those around the camera (a sky, a floor under it) keep their
      // scene order after the rest, filling only the pixels left.
      item.opaqueOrder = glm::distance(item.centre, camPos) < item.radius ? std::numeric_limits<float>::infinity() : item.depth;
      Material* m = mr->sharedMaterial();
      // A renderer without a material counts as opaque. See-through meshes never enter the opaque
      // list, so they cast no shadow and get no outline.
      float alpha = m ? m->color.a : 1.0f;
      if (alpha >= kOpaqueAlpha) r.opaque.push_back(item);
      else if (item.inView) r.transparent.push_back(item);
    }
    std::sort(r.transparent.begin(), r.transparent.end(), [](auto& a, auto& b) { return a.depth > b.depth; });
    std::stable_sort(r.opaque.begin(), r.opaque.end(),
                     [](const Impl::Item& a, const Impl::Item& b) { return a.opaqueOrder < b.opaqueOrder; });

    // The sun's shadow map covers a square around the point the camera looks at.
    glm::mat4 lightViewProj(1.0f);
    if (shadows) {
      float half = env.shadowDistance;
      glm::vec3 focus = camPos + camFwd * half;
      // When the camera looks down, the focus is where its view ray meets height 0: from 10 up
      // with a forward y of -0.5, that is 20 units along. The cap keeps a shallow angle from
      // sending it far away.
      if (camFwd.y < -0.05f) focus = camPos + camFwd * std::min(-camPos.y / camFwd.y, half * 2.0f);
      // An up vector almost parallel to the light direction would leave the view matrix undefined,
      // so a nearly vertical sun uses the Z axis.
      glm::vec3 up = std::fabs(lightDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
      // The light's eye sits 40 units back from the focus. With the 1 to 100 depth range below,
      // casters are caught from 39 units before the focus to 60 beyond it.
      glm::mat4 lightView = glm::lookAtLH(focus - lightDir * 40.0f, focus, up);
      // Snap to whole texels so shadows do not shimmer as the camera moves.
      float texel = 2.0f * half / r.shadowSize;
      // Measures where the world origin falls in light space and shifts the view so it lands on a
      // texel boundary. With texels of 0.0625 and an origin at 0.10, the nearest boundary is
      // 0.125, so the shift is 0.025.
      glm::vec4 origin = lightView * glm::vec4(0, 0, 0, 1);
      glm::vec2 snap = glm::vec2(std::round(origin.x / texel) * texel - origin.x, std::round(origin.y / texel) * texel - origin.y);
      lightView = glm::translate(glm::mat4(1.0f), glm::vec3(snap, 0.0f)) * lightView;
      lightViewProj = glm::orthoLH_NO(-half, half, -half, half, 1.0f, 100.0f) * lightView;
      glBindFramebuffer(GL_FRAMEBUFFER, r.shadowFbo);
      glViewport(0, 0, r.shadowSize, r.shadowSize);
      glClear(GL_DEPTH_BUFFER_BIT);
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      glFrontFace(GL_CW);
      glEnable(GL_POLYGON_OFFSET_FILL);
      // Pushes the stored depths slightly away from the light, so that a lit surface does not
      // shadow itself in stripes.
      glPolygonOffset(1.5f, 2.0f);
      glUseProgram(r.depth.id);
      glUniformMatrix4fv(r.depth["uLightViewProjection"], 1, GL_FALSE, &lightViewProj[0][0]);
      const Frustum lightVolume(lightViewProj);
      // Goes through meshes outside the camera's view too, since their shadows may fall inside it.
      for (auto& item : r.opaque) {
        if (!item.renderer->castShadows || !lightVolume.Intersects(item.centre, item.radius)) continue;
        glUniformMatrix4fv(r.depth["uModel"], 1, GL_FALSE, &item.model[0][0]);
        DrawMesh(item.renderer->mesh()->shadowCaster());
        ++stats_.drawCalls;
      }
      glDisable(GL_POLYGON_OFFSET_FILL);
      // The shadow pass changed both the target and the viewport; without this the scene would be
      // drawn into the shadow map's framebuffer.
      glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
      glViewport(0, 0, sceneWidth, sceneHeight);
    }

    Color bg = cam->backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    // DepthOnly keeps the picture of the cameras before it and clears depth alone, so this
    // camera's meshes draw over theirs whatever the distance.
    glClear((cam->clearFlags == CameraClearFlags::SolidColor ? GL_COLOR_BUFFER_BIT : 0) | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    Program& lit = r.lit;
    glUseProgram(lit.id);
    glUniformMatrix4fv(lit["uViewProjection"], 1, GL_FALSE, &viewProj[0][0]);
    glUniformMatrix4fv(lit["uLightViewProjection"], 1, GL_FALSE, &lightViewProj[0][0]);
    glUniform3fv(lit["uLightDirection"], 1, &lightDir[0]);
    glUniform3fv(lit["uLightColor"], 1, &lightColor[0]);
    glUniform1f(lit["uShadowStrength"], shadows ? shadowStrength : 0.0f);
    glUniform1f(lit["uShadowTexel"], 1.0f / r.shadowSize);
    glUniform3fv(lit["uSkyColor"], 1, &sky[0]);
    glUniform3fv(lit["uGroundColor"], 1, &ground[0]);
    glUniform3fv(lit["uCameraPosition"], 1, &camPos[0]);
    // Unit 1 stays active after this, so code that binds a colour texture has to select unit 0
    // first.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, r.shadowMap);
    // Shared by the opaque and the see-through pass. It expects the lit program to be in use with
    // its per-camera uniforms set.
    auto drawItem = [&](const Impl::Item& item) {
      const Material* m = item.renderer->sharedMaterial();
      Material fallback;
      if (!m) m = &fallback;
      // The inverse transpose keeps normals at right angles to surfaces under uneven scaling: a
      // scale of (2, 1, 1) needs normals scaled by (0.5, 1, 1).
      glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
      glUniformMatrix4fv(lit["uModel"], 1, GL_FALSE, &item.model[0][0]);
      glUniformMatrix3fv(lit["uNormalMatrix"], 1, GL_FALSE, &normalMatrix[0][0]);
      const glm::vec3 base = Linear(m->color);
      glUniform4f(lit["uBaseColor"], base.r, base.g, base.b, m->color.a);
      const Texture* tex = m->mainTexture.get();
      glUniform1i(lit["uHasTexture"], tex ? 1 : 0);
      if (tex) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex->SrgbHandle());
      }
      glUniform1i(lit["uUnlit"], m->unlit ? 1 : 0);
      glUniform1i(lit["uReceiveShadows"], shadows && item.renderer->receiveShadows ? 1 : 0);
      glUniform1f(lit["uSmoothness"], m->smoothness);
      glUniform1f(lit["uWorldTiling"], tex ? m->tiling : 0.0f);
      DrawMesh(*item.renderer->mesh());
      ++stats_.drawCalls;
      stats_.triangles += static_cast<int>(item.renderer->mesh()->triangleCount());
    };
    for (auto& item : r.opaque)
      if (item.inView) drawItem(item);

    // Outlines: the silhouette of everything at or below each Outline, ringed at a constant pixel width.
    // The visible pixels of the outlined meshes are marked in the stencil first; then the meshes, pushed
    // out along normals shared by every vertex at one place, colour only the unmarked pixels around them,
    // so no line crosses the outlined thing itself and a box's ring stays closed.
    if (!r.outlines.empty()) {
      Program& op = r.outline;
      glUseProgram(op.id);
      glUniformMatrix4fv(op["uViewProjection"], 1, GL_FALSE, &viewProj[0][0]);
      // Taken from the window's size, so it does not change when the scene is drawn smaller.
      glUniform2f(op["uPixelSize"], 1.0f / windowSize.x, 1.0f / windowSize.y);
      glEnable(GL_STENCIL_TEST);
      // Draws the opaque meshes in view that sit on the Outline's object or below it. It runs
      // twice per outline, with the stencil state and uWidth set in between.
      auto drawOutlined = [&](Outline& o) {
        for (auto& item : r.opaque) {
          if (!item.inView) continue;
          if (!item.renderer->transform().IsChildOf(o.transform()) && &item.renderer->gameObject() != &o.gameObject())
            continue;
          glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
          glUniformMatrix4fv(op["uModel"], 1, GL_FALSE, &item.model[0][0]);
          glUniformMatrix3fv(op["uNormalMatrix"], 1, GL_FALSE, &normalMatrix[0][0]);
          DrawOutlineShape(*item.renderer->mesh());
          ++stats_.drawCalls;
        }
      };
      for (Outline* o : r.outlines) {
        // Cleared for each outline, so the pixels marked for one object do not cut holes in
        // another's ring.
        glClear(GL_STENCIL_BUFFER_BIT);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        // The mark is written only where the depth test passes, so parts hidden behind other
        // things stay unmarked.
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // Off for both passes, so neither the marking nor the ring changes the depth that later
        // passes test against.
        glDepthMask(GL_FALSE);
        glCullFace(GL_BACK);
        glUniform1f(op["uWidth"], 0.0f);
        // Drawn by another program than the lit pass, so pulled a hair closer to pass its depth test.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -1.0f);
        drawOutlined(*o);
        glDisable(GL_POLYGON_OFFSET_FILL);

        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDisable(GL_CULL_FACE);
        glUniform4f(op["uColor"], o->color.r, o->color.g, o->color.b, 1.0f);
        glUniform1f(op["uWidth"], o->width);
        drawOutlined(*o);
        glEnable(GL_CULL_FACE);
      }
      glDepthMask(GL_TRUE);
      glDisable(GL_STENCIL_TEST);
      glCullFace(GL_BACK);
    }

    // See-through meshes, far to near.
    if (!r.transparent.empty()) {
      // The outline pass may have left its own program in use. The lit program's uniforms were
      // kept, so they need not be set again.
      glUseProgram(lit.id);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // Depth is still tested, so solid things hide these meshes, but it is not written, so they
      // do not cut each other out.
      glDepthMask(GL_FALSE);
      for (auto& item : r.transparent) drawItem(item);
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
    }

    // Particles blend over everything drawn so far, far emitters first.
    std::stable_sort(r.particleSystems.begin(), r.particleSystems.end(), [&](ParticleSystem* a, ParticleSystem* b) {
      // Sorted by the emitter's position for this camera. Particles within one system are not
      // sorted and blend in their stored order.
      return glm::dot(rmath::ToGlm(a->transform().position()) - camPos, camFwd) >
             glm::dot(rmath::ToGlm(b->transform().position()) - camPos, camFwd);
    });
    glm::vec3 camRight = rmath::ToGlm(ct.right()), camUp = rmath::ToGlm(ct.up());
    for (ParticleSystem* ps : r.particleSystems) {
      if (!ps->visible() || ps->particles().empty()) continue;
      // Particles simulated in world space already have world positions. Local ones are moved by
      // the emitter's matrix, including its interpolation.
      const glm::mat4 local = ps->simulationSpace == ParticleSpace::Local ? r.ModelOf(ps->transform()) : glm::mat4(1.0f);
      if (ps->renderMode == ParticleRenderMode::Billboard) {
        r.particleVertices.clear();
        for (const Particle& p : ps->particles()) {
          glm::vec3 c = glm::vec3(local * glm::vec4(rmath::ToGlm(p.position), 1.0f));
          float half = ps->CurrentSize(p) * 0.5f;
          Color col = ps->CurrentColor(p);
          float a = p.rotation * Mathf::Deg2Rad, cs = std::cos(a) * half, sn = std::sin(a) * half;
          // Half the quad's width and height, turned within the camera plane: at 0 degrees ax
          // points right and ay up, at 90 degrees ax points up and ay left.
          glm::vec3 ax = camRight * cs + camUp * sn, ay = -camRight * sn + camUp * cs;
          ParticleVertex v[4] = {{c - ax - ay, {0, 0}, {}}, {c + ax - ay, {1, 0}, {}}, {c + ax + ay, {1, 1}, {}},
                                 {c - ax + ay, {0, 1}, {}}};
          for (auto& q : v) {
            q.color[0] = Byte(col.r);
            q.color[1] = Byte(col.g);
            q.color[2] = Byte(col.b);
            q.color[3] = Byte(col.a);
          }
          // Two triangles sharing the diagonal from v[0] to v[2].
          r.particleVertices.insert(r.particleVertices.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
        }
        glUseProgram(r.particle.id);
        glUniformMatrix4fv(r.particle["uViewProjection"], 1, GL_FALSE, &viewProj[0][0]);
        const Texture* tex = ps->texture.get();
        glUniform1i(r.particle["uHasTexture"], tex ? 1 : 0);
        if (tex) {
          glActiveTexture(GL_TEXTURE0);
          glBindTexture(GL_TEXTURE_2D, tex->Handle());
        }
        glBindVertexArray(r.particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, r.particleVbo);
        glBufferData(GL_ARRAY_BUFFER, r.particleVertices.size() * sizeof(ParticleVertex), r.particleVertices.data(), GL_STREAM_DRAW);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        // The corners run counter-clockwise on screen while clockwise is the front, so with
        // culling on these quads would vanish.
        glDisable(GL_CULL_FACE);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(r.particleVertices.size()));
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glDisable(GL_BLEND);
      } else {
        // A primitive that is not found skips the whole system, and no draw call is counted.
        const Mesh* mesh = Mesh::Primitive(ps->mesh);
        if (!mesh) continue;
        Upload(*mesh);
        r.instanceData.clear();
        bool translucent = false;
        for (const Particle& p : ps->particles()) {
          float s = ps->CurrentSize(p);
          Quaternion q = Quaternion::AngleAxis(p.rotation, p.axis);
          glm::mat4 m = local * rmath::TRS(p.position, q, {s, s, s});
          const float* f = &m[0][0];
          // Each instance takes 20 floats: the 16 of the matrix, column by column, then the four
          // of the colour.
          r.instanceData.insert(r.instanceData.end(), f, f + 16);
          Color col = ps->CurrentColor(p);
          // One see-through particle is enough to draw the whole system blended, because its
          // instances share a single draw call.
          translucent |= col.a < kOpaqueAlpha;
          r.instanceData.insert(r.instanceData.end(), {col.r, col.g, col.b, col.a});
        }
        glBindVertexArray(mesh->vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, r.instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, r.instanceData.size() * sizeof(float), r.instanceData.data(), GL_STREAM_DRAW);
        // Slots 0 to 2 belong to the mesh. The matrix fills slots 3 to 6, a column each, and the
        // colour slot 7. A divisor of 1 moves them on once per instance and not per vertex.
        for (int i = 0; i < 5; ++i) {
          glEnableVertexAttribArray(3 + i);
          glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, 20 * sizeof(float), reinterpret_cast<void*>(i * 4 * sizeof(float)));
          glVertexAttribDivisor(3 + i, 1);
        }
        Program& mp = r.meshParticle;
        glUseProgram(mp.id);
        glUniformMatrix4fv(mp["uViewProjection"], 1, GL_FALSE, &viewProj[0][0]);
        glUniform3fv(mp["uLightDirection"], 1, &lightDir[0]);
        glUniform3fv(mp["uLightColor"], 1, &lightColor[0]);
        glUniform3fv(mp["uSkyColor"], 1, &sky[0]);
        glUniform3fv(mp["uGroundColor"], 1, &ground[0]);
        // Opaque pieces light both faces (thin shards); see-through ones blend their front faces only, so a
        // closed shape does not darken itself, and write no depth so what lies behind stays visible.
        if (translucent) {
          glEnable(GL_BLEND);
          glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
          glDepthMask(GL_FALSE);
        } else {
          glDisable(GL_CULL_FACE);
        }
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh->indices.size()), GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(ps->particles().size()));
        glEnable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        // These slots were set on the mesh's own vertex array, which DrawMesh also uses, so they
        // are switched off again to leave it as Upload built it.
        for (int i = 0; i < 5; ++i) {
          glVertexAttribDivisor(3 + i, 0);
          glDisableVertexAttribArray(3 + i);
        }
      }
      ++stats_.drawCalls;
    }
    glBindVertexArray(0);

    r.developer.DrawLines(viewProj, r.lineVao, r.lineVbo, r.line.id);

    // 3D labels: laid out in window pixels at the label's projected size. Those the scene may hide are
    // cards at their own depth, one draw each; the rest share one batch drawn over everything.
    if (!r.labels.empty()) {
      LabelView lv{viewProj, windowSize, devicePixels, cam->nearClipPlane,
                   std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad)};
      for (TextMesh3D* label : r.labels) {
        if (label->drawOnTop) continue;
        r.batch.Clear();
        // Draw takes a single depth for the whole batch, which is why these labels cannot share
        // one. A label that yields no depth is not drawn.
        if (auto depth = r.AppendLabel(*label, lv, r.batch))
          stats_.drawCalls += r.batchDrawer.Draw(r.batch, windowSize, devicePixels, depth);
      }
      // Those over everything are drawn with the interface, at the window's size.
      for (TextMesh3D* label : r.labels)
        if (label->drawOnTop) r.AppendLabel(*label, lv, r.labelsOnTop);
    }
  }

  // Done before anything that belongs to the interface, so text and overlays are not blurred by
  // the scaling.
  if (scaled) r.sceneTarget.ScaleOnto(windowWidth, windowHeight);
  glViewport(0, 0, windowWidth, windowHeight);
  stats_.drawCalls += r.batchDrawer.Draw(r.labelsOnTop, windowSize, devicePixels);

  for (auto& overlay : r.overlays) {
    r.batch.Clear();
    overlay->Build(r.batch, windowSize);
    stats_.uiVertices += static_cast<int>(r.batch.vertices().size());
    stats_.drawCalls += r.batchDrawer.Draw(r.batch, windowSize, devicePixels);
  }
  // Comes after the overlays so that it lies over them, and receives the counts gathered up to
  // this point.
  r.developer.Draw(world_, stats_);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  // Dropped after the camera loop and not inside it, so that the lines last for the whole frame.
  DebugDraw::frameLines().clear();
  r.hasFrame = true;
}

DeveloperOverlay* Renderer::developerOverlay() { return impl_ ? &impl_->developer : nullptr; }

// Returns the last frame as RGBA rows from top to bottom, or false if nothing has been drawn. It
// reads the back buffer, whose content is undefined after a swap, so call it between Render and
// the swap.
bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!impl_ || !impl_->hasFrame) return false;
  Vector2 d = window_->drawableSize();
  width = static_cast<int>(d.x);
  height = static_cast<int>(d.y);
  std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  rgba.resize(raw.size());
  size_t row = static_cast<size_t>(width) * 4;
  // OpenGL's first row is the bottom one and an image's is the top, so rows are copied in reverse:
  // with a height of 3, row 0 comes from raw row 2.
  for (int y = 0; y < height; ++y)
    std::copy_n(&raw[(height - 1 - y) * row], row, &rgba[y * row]);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window is opaque whatever alpha UI blending left
  return true;
}

// Writes the last frame as a PNG with four bytes per pixel and no padding between rows. It returns
// false if there is no frame to read or the file cannot be written.
bool Renderer::SaveScreenshot(const std::string& pngPath) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadPixels(rgba, w, h)) return false;
  return stbi_write_png(pngPath.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

}  // namespace engine
