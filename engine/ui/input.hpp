#pragma once
// Input state for game code: keys (held, went down this frame, went up this frame), mouse buttons,
// position, axes and wheel, and the queue of pointer events (mouse and touch alike) the event system
// consumes. The window, the scripted input and tests all feed it through the same functions.
//
// Positions are window pixels, origin bottom left, y up. The mouse is pointer 0; touch fingers are
// pointers 1, 2, ... and also move the mouse state, so single-touch code works with either.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

enum class KeyCode {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Backspace, Tab, Delete,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

/// "A".."Z", "0".."9", "Space", "Return" (or "Enter"), "Escape", "Backspace", "Tab", "Delete",
/// "Left", "Right", "Up", "Down" (or "LeftArrow"...), "LeftShift", ..., "F1".."F12". Case-insensitive.
std::optional<KeyCode> KeyFromName(std::string_view name);
std::string KeyName(KeyCode key);

struct PointerInput {
  enum class Type { Press, Move, Release };
  Type type = Type::Press;
  Vector2 windowPosition;
  int pointerId = 0;
};

/// One call that fed the input state (SetKey … SetWindowSize), as replays record and play it back.
struct InputFeed {
  enum class Kind { Key, MouseButton, Pointer, Scroll, Text, WindowSize };
  Kind kind = Kind::Key;
  int code = 0;  // the key code, or the mouse button
  bool down = false;
  PointerInput pointer;
  Vector2 vector;  // scroll delta, or window size
  std::string text;
};

class Input {
 public:
  // ---- Reading ----
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();
  /// 0 = left (or the primary touch), 1 = right, 2 = middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();
  /// Wheel movement this frame (y = away from the player is positive).
  static Vector2 mouseScrollDelta();
  /// "Mouse X" / "Mouse Y": pointer movement this frame in window pixels times 0.1;
  /// "Horizontal" / "Vertical": arrows or WASD, -1..1; "Mouse ScrollWheel": wheel y. Unknown: 0.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name) { return GetAxis(name); }
  /// Characters typed this frame (UTF-8, from the platform's text input and input methods).
  static const std::string& inputString();
  static Vector2 windowSize();
  /// Pointers currently pressed (touch count, mouse included when a button is held).
  static int touchCount();

  // ---- Feeding ----
  /// Starts a frame: clears went-down/went-up flags, this frame's deltas and typed text.
  static void BeginFrame();
  static void SetKey(KeyCode key, bool down);
  static void SetMouseButton(int button, bool down);
  /// Queues a pointer event for the event system; pointer 0 (and touches) also move the mouse state.
  static void PushPointer(const PointerInput& pointer);
  static void AddScroll(Vector2 delta);
  static void AddText(std::string_view utf8);
  /// Size of the screen in window pixels; also the virtual screen's size when there is no window.
  static void SetWindowSize(Vector2 size);

  /// Sees every feeding call above before it takes effect; returning false drops the call. Replays
  /// record through it, and a replay shown in a window drops the window's own input with it.
  using FeedTap = std::function<bool(const InputFeed&)>;
  static void SetFeedTap(FeedTap tap);
  /// Makes a recorded call again, past the tap.
  static void Apply(const InputFeed& feed);

  /// Takes the queued pointer events (the event system calls this once a frame).
  static std::vector<PointerInput> TakePointerEvents();
  /// Forgets every state and queued event (tests).
  static void Reset();
};

}  // namespace engine
