// Turns the window's platform events into Input state: keys, mouse, touch fingers (as pointers 1, 2...),
// wheel and typed text. Registered with the window when this module loads.

#include <SDL2/SDL.h>

#include <map>

#include "engine/render/window.hpp"
#include "engine/ui/input.hpp"

namespace engine {

namespace {
// Letters, digits 1 to 9 and F1 to F12 are translated by their offset within the SDL run, so
// KeyCode must keep those runs in the same unbroken order: SDL_SCANCODE_C is two past A and
// becomes KeyCode::A plus 2. A key with no match gives nullopt, which Feed drops.
std::optional<KeyCode> FromScancode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    // SDL places 0 after 9, outside the digit range handled above.
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    // Android's back button arrives as AC_BACK, so it acts as Escape.
    case SDL_SCANCODE_ESCAPE: case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    default: return std::nullopt;
  }
}

// Holds the pointer number of each finger now down; an entry lives from the finger's press until
// its release has been pushed.
std::map<SDL_FingerID, int>& fingers() {
  static std::map<SDL_FingerID, int> f;
  return f;
}

// Picks the lowest number from 1 that no finger holds, since 0 is the mouse: with 1 and 3 in use,
// a new finger gets 2. An unknown finger without `create` gives -1.
int FingerPointer(SDL_FingerID id, bool create) {
  auto& f = fingers();
  if (auto it = f.find(id); it != f.end()) return it->second;
  if (!create) return -1;
  int next = 1;
  for (bool taken = true; taken; ++next) {
    taken = false;
    for (auto& [k, v] : f) taken = taken || v == next;
    // Leaving here skips ++next, so `next` is still the free number.
    if (!taken) break;
  }
  f[id] = next;
  return next;
}

void Feed(const SDL_Event& ev, Window& window) {
  Vector2 size = window.size();
  // SDL counts y down from the top, while Input is given y up from the bottom: in a window 720
  // high, y 20 becomes 700.
  auto fromWindow = [&](int x, int y) { return Vector2{static_cast<float>(x), size.y - static_cast<float>(y)}; };
  switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (auto k = FromScancode(ev.key.keysym.scancode)) Input::SetKey(*k, ev.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      // SDL can also report a touch as a mouse event; dropping those keeps one touch from arriving
      // both as pointer 0 and as a finger.
      if (ev.motion.which != SDL_TOUCH_MOUSEID)
        Input::PushPointer({PointerInput::Type::Move, fromWindow(ev.motion.x, ev.motion.y), 0});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID) break;
      bool down = ev.type == SDL_MOUSEBUTTONDOWN;
      if (ev.button.button == SDL_BUTTON_LEFT)
        Input::PushPointer({down ? PointerInput::Type::Press : PointerInput::Type::Release,
                            fromWindow(ev.button.x, ev.button.y), 0});
      else if (ev.button.button == SDL_BUTTON_RIGHT) Input::SetMouseButton(1, down);
      else if (ev.button.button == SDL_BUTTON_MIDDLE) Input::SetMouseButton(2, down);
      break;
    }
    case SDL_MOUSEWHEEL:
      Input::AddScroll({ev.wheel.preciseX, ev.wheel.preciseY});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger coordinates are fractions of the window, not pixels: (0.25, 0.2) in a 1000 by 500
      // window becomes (250, 400).
      Vector2 p{ev.tfinger.x * size.x, (1.0f - ev.tfinger.y) * size.y};
      int id = FingerPointer(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
      // A move or release of a finger with no recorded press is ignored.
      if (id < 0) break;
      auto type = ev.type == SDL_FINGERDOWN ? PointerInput::Type::Press
                  : ev.type == SDL_FINGERUP ? PointerInput::Type::Release
                                            : PointerInput::Type::Move;
      Input::PushPointer({type, p, id});
      // Freed only after the lookup and push above, so the release still carries the finger's
      // number.
      if (ev.type == SDL_FINGERUP) fingers().erase(ev.tfinger.fingerId);
      break;
    }
    case SDL_TEXTINPUT:
      Input::AddText(ev.text.text);
      break;
    default:
      break;
  }
}

[[maybe_unused]] const bool registered = [] {
  Window::AddEventListener(Feed);
  Window::SetSizeListener([](Vector2 s) { Input::SetWindowSize(s); });
  return true;
}();
}  // namespace

}  // namespace engine
