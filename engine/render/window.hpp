#pragma once
// The platform window: portrait, resizable, high-DPI aware, fullscreen on F11, with an OpenGL 3.3 core
// context (only features OpenGL ES 3.0 also has are used). Offscreen windows use SDL's offscreen video
// driver with EGL and the software rasteriser, so pictures can be taken without a display server.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.hpp"

union SDL_Event;
struct SDL_Window;

namespace engine {

struct WindowOptions {
  int width = 540, height = 960;
  std::string title;
  bool offscreen = false;
  bool hidden = false;
};

class Window {
 public:
  /// Null, with `error` filled, when no window or GL context can be made.
  static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Reads every pending platform event and hands it to the event listeners (the input module listens).
  /// False once the user asked to close the window.
  bool PumpEvents();
  void Present();
  /// Size in window pixels (the unit of pointer positions).
  Vector2 size() const;
  /// Size of the GL back buffer in device pixels (larger than size() on high-DPI screens).
  Vector2 drawableSize() const;
  bool offscreen() const { return offscreen_; }
  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  SDL_Window* handle() const { return window_; }

  /// Listeners for raw platform events, called in registration order by PumpEvents. The input module
  /// registers one when it loads; the developer overlay registers another.
  using EventListener = std::function<void(const SDL_Event&, Window&)>;
  static int AddEventListener(EventListener listener);
  static void RemoveEventListener(int id);
  /// Called once a window exists and whenever its size changes (window pixels).
  using SizeListener = std::function<void(Vector2)>;
  static void SetSizeListener(SizeListener listener);

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_ = false;
  bool fullscreen_ = false;
};

}  // namespace engine
