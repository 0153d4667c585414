/*
 * Opens an SDL window with a GL context, passes its events to listeners and keeps Screen informed
 * of its size. Create brings up SDL video, the window, the context and the GL entry points in that
 * order, since each needs the one before. PumpEvents drains the event queue and returns false if a
 * quit event was among them. Listeners sit in one process-wide set rather than in a window, so
 * they can be added before one exists.
 */
#include "engine/render/window.hpp"

#include <SDL2/SDL.h>

#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/gl.hpp"
#include "engine/render/gl_platform.hpp"
#include "engine/render/screen.hpp"

namespace engine {

namespace {
struct Listeners {
  std::vector<std::pair<int, Window::EventListener>> events;
  Window::SizeListener size;
  int nextId = 1;
};
Listeners& listeners() {
  static Listeners l;
  return l;
}

bool InitVideo(bool offscreen, std::string* error) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (offscreen) {
    // No display server needed: EGL on the software rasteriser. A display given explicitly wins.
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (!chosen || !*chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  // Saved now because a second attempt can replace SDL's error text; the caller is told why the
  // first one failed.
  std::string first = SDL_GetError();
  if (offscreen) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  }
  if (error) *error = "SDL video: " + first;
  return false;
}
}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
  if (!InitVideo(options.offscreen, error)) return nullptr;
  gl::RequestContext();
  // These must be set before the window is created, because they choose its pixel format.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden || options.offscreen) flags |= SDL_WINDOW_HIDDEN;
  std::unique_ptr<Window> w(new Window());
  w->offscreen_ = options.offscreen;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  if (!w->window_) {
    if (error) *error = std::string("cannot create the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, 180, 320);
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    if (error) *error = std::string("cannot create a GL context: ") + SDL_GetError();
    return nullptr;
  }
  if (!gl::LoadEntryPoints(error)) return nullptr;
  // Drains errors left over from setup, so that a later check doesn't blame an unrelated call.
  while (glGetError() != GL_NO_ERROR) {
  }
  gl::NewContext();
  SDL_GL_SetSwapInterval(options.offscreen ? 0 : 1);
  Screen::SetSize(w->size());
  // The listener runs before Create returns, so it can't count on the caller having the window
  // yet.
  if (listeners().size) listeners().size(w->size());
  return w;
}

Window::~Window() {
  // The context goes first, while the window it was made for still exists.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::PumpEvents() {
  bool open = true;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_QUIT) open = false;
    // Ignoring key repeats keeps a held F11 from flipping back and forth.
    if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F11 && !ev.key.repeat) SetFullscreen(!fullscreen_);
    if (ev.type == SDL_WINDOWEVENT &&
        (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED)) {
      Screen::SetSize(size());
      if (listeners().size) listeners().size(size());
    }
    // Because of the copy, a listener removed while an event is being handed out can still get
    // that event.
    auto copy = listeners().events;  // a listener may register or remove listeners
    for (auto& [id, fn] : copy) fn(ev, *this);
  }
  return open;
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

Vector2 Window::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

// Counts pixels where size() counts window units: on a display scaled by 2, a window of 800 x 600
// gives 1600 x 1200.
Vector2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w <= 0 || h <= 0) return size();
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::SetFullscreen(bool on) {
  if (offscreen_) return;
  // fullscreen_ changes only when SDL succeeds, so the F11 toggle starts from the real state.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
  Screen::SetSize(size());
  if (listeners().size) listeners().size(size());
}

// Ids count up from 1 and aren't handed out again, so an old id can't remove a newer listener.
int Window::AddEventListener(EventListener listener) {
  int id = listeners().nextId++;
  listeners().events.emplace_back(id, std::move(listener));
  return id;
}

void Window::RemoveEventListener(int id) {
  std::erase_if(listeners().events, [id](auto& p) { return p.first == id; });
}

// There is one size listener: setting another replaces it, and it isn't called until the next size
// report.
void Window::SetSizeListener(SizeListener listener) { listeners().size = std::move(listener); }

}  // namespace engine
