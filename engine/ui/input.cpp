/*
 * Keeps one process-wide record of keys, mouse buttons, pointer position and typed text, and
 * answers the game's questions from it. Each feeding call packs its arguments into an InputFeed,
 * offers it to the tap and, if it passes, hands it to Apply, which changes the state. A frame has
 * to run in order: BeginFrame, then feeding, then reading. Pointer events are also queued until
 * TakePointerEvents collects them. Nothing here locks, so feeding and reading belong on one
 * thread.
 */
#include "engine/ui/input.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

#include "engine/render/screen.hpp"

namespace engine {

namespace {
constexpr int kKeys = static_cast<int>(KeyCode::Count);
constexpr int kButtons = 3;

// held and buttonHeld last across frames, while the down and up flags, the deltas and typed are
// cleared by BeginFrame. The queue is emptied only by TakePointerEvents or Reset. pressedPointers
// keeps an entry set to false after a release.
struct State {
  std::array<bool, kKeys> held{}, down{}, up{};
  std::array<bool, kButtons> buttonHeld{}, buttonDown{}, buttonUp{};
  Vector2 mouse{}, mouseDelta{}, scroll{};
  std::string typed;
  std::vector<PointerInput> queue;
  std::map<int, bool> pressedPointers;
};
// Built on first use, so it exists even if another static initialiser asks for it.
State& state() {
  static State s;
  return s;
}
int Index(KeyCode k) { return static_cast<int>(k); }
// Rejects None, Count and numbers outside the enum, such as a bad code in an InputFeed. Callers
// test this before indexing the arrays.
bool Valid(KeyCode k) { return Index(k) > 0 && Index(k) < kKeys; }

// Order matters: KeyName returns the first name found for a key, so "0" must precede "ALPHA0" and
// "RETURN" must precede "ENTER". Names are stored in upper case without spaces or underscores, the
// form KeyFromName compares with. The loops rely on letters, digits and function keys being
// consecutive in KeyCode.
const std::vector<std::pair<std::string, KeyCode>>& KeyNames() {
  static const std::vector<std::pair<std::string, KeyCode>> names = [] {
    std::vector<std::pair<std::string, KeyCode>> n;
    for (int i = 0; i < 26; ++i) n.push_back({std::string(1, static_cast<char>('A' + i)), static_cast<KeyCode>(Index(KeyCode::A) + i)});
    for (int i = 0; i < 10; ++i) n.push_back({std::string(1, static_cast<char>('0' + i)), static_cast<KeyCode>(Index(KeyCode::Alpha0) + i)});
    for (int i = 0; i < 10; ++i) n.push_back({"ALPHA" + std::to_string(i), static_cast<KeyCode>(Index(KeyCode::Alpha0) + i)});
    for (int i = 0; i < 12; ++i) n.push_back({"F" + std::to_string(i + 1), static_cast<KeyCode>(Index(KeyCode::F1) + i)});
    n.insert(n.end(), {{"SPACE", KeyCode::Space}, {"RETURN", KeyCode::Return}, {"ENTER", KeyCode::Return},
                       {"ESCAPE", KeyCode::Escape}, {"BACKSPACE", KeyCode::Backspace}, {"TAB", KeyCode::Tab},
                       {"DELETE", KeyCode::Delete}, {"LEFT", KeyCode::LeftArrow}, {"RIGHT", KeyCode::RightArrow},
                       {"UP", KeyCode::UpArrow}, {"DOWN", KeyCode::DownArrow}, {"LEFTARROW", KeyCode::LeftArrow},
                       {"RIGHTARROW", KeyCode::RightArrow}, {"UPARROW", KeyCode::UpArrow},
                       {"DOWNARROW", KeyCode::DownArrow}, {"LEFTSHIFT", KeyCode::LeftShift},
                       {"RIGHTSHIFT", KeyCode::RightShift}, {"LEFTCONTROL", KeyCode::LeftControl},
                       {"RIGHTCONTROL", KeyCode::RightControl}, {"LEFTALT", KeyCode::LeftAlt},
                       {"RIGHTALT", KeyCode::RightAlt}});
    return n;
  }();
  return names;
}
}  // namespace

// Drops spaces and underscores and ignores case, so "left_shift" and "Left Shift" both become
// "LEFTSHIFT". An unknown or empty name gives nullopt.
std::optional<KeyCode> KeyFromName(std::string_view name) {
  std::string upper;
  for (char c : name)
    if (c != ' ' && c != '_') upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (auto& [n, k] : KeyNames())
    if (n == upper) return k;
  return std::nullopt;
}

// Keeps the first letter and lowers the rest, so LeftShift comes back as "Leftshift" and LeftArrow
// as "Left". KeyFromName accepts these again, but not the "None" returned for a key without a
// name.
std::string KeyName(KeyCode key) {
  for (auto& [n, k] : KeyNames())
    if (k == key) {
      if (n.size() == 1) return n;
      std::string pretty = n.substr(0, 1);
      for (size_t i = 1; i < n.size(); ++i) pretty += static_cast<char>(std::tolower(static_cast<unsigned char>(n[i])));
      return pretty;
    }
  return "None";
}

bool Input::GetKey(KeyCode k) { return Valid(k) && state().held[Index(k)]; }
bool Input::GetKeyDown(KeyCode k) { return Valid(k) && state().down[Index(k)]; }
bool Input::GetKeyUp(KeyCode k) { return Valid(k) && state().up[Index(k)]; }
// Mouse buttons count as keys here, and so does a touch, since pressing a pointer holds button 0.
bool Input::anyKey() {
  auto& s = state();
  return std::any_of(s.held.begin(), s.held.end(), [](bool b) { return b; }) ||
         std::any_of(s.buttonHeld.begin(), s.buttonHeld.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
  auto& s = state();
  return std::any_of(s.down.begin(), s.down.end(), [](bool b) { return b; }) ||
         std::any_of(s.buttonDown.begin(), s.buttonDown.end(), [](bool b) { return b; });
}
bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && state().buttonHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && state().buttonDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && state().buttonUp[b]; }
Vector2 Input::mousePosition() { return state().mouse; }
Vector2 Input::mouseScrollDelta() { return state().scroll; }
const std::string& Input::inputString() { return state().typed; }
Vector2 Input::windowSize() { return Screen::size(); }
int Input::touchCount() {
  int n = 0;
  // Released pointers remain in the map as false, so its size would overcount. SetMouseButton does
  // not touch this map.
  for (auto& [id, pressed] : state().pressedPointers) n += pressed ? 1 : 0;
  return n;
}

float Input::GetAxis(std::string_view name) {
  auto& s = state();
  auto pair = [](KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
    // Two keys for the same direction still give 1, and opposite directions cancel: A with D gives
    // 0.
    return (GetKey(pos1) || GetKey(pos2) ? 1.0f : 0.0f) - (GetKey(neg1) || GetKey(neg2) ? 1.0f : 0.0f);
  };
  if (name == "Mouse X") return s.mouseDelta.x * 0.1f;
  if (name == "Mouse Y") return s.mouseDelta.y * 0.1f;
  if (name == "Mouse ScrollWheel") return s.scroll.y;
  if (name == "Horizontal") return pair(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
  if (name == "Vertical") return pair(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
  return 0.0f;
}

// Has to run before the frame's feeding calls, or it would erase the presses they just recorded.
// Held keys, the mouse position and the pointer queue carry over.
void Input::BeginFrame() {
  auto& s = state();
  s.down.fill(false);
  s.up.fill(false);
  s.buttonDown.fill(false);
  s.buttonUp.fill(false);
  s.mouseDelta = s.scroll = {0, 0};
  s.typed.clear();
}

namespace {

Input::FeedTap& feedTap() {
  static Input::FeedTap tap;
  return tap;
}
// With no tap set, every call passes.
bool Passes(const InputFeed& feed) { return !feedTap() || feedTap()(feed); }

void SetKeyNow(KeyCode k, bool isDown) {
  if (!Valid(k)) return;
  auto& s = state();
  int i = Index(k);
  // The flags are set only on a change, so a repeated press of a held key does not count as going
  // down again. A press and release within one frame leave both down and up set with held false,
  // so a quick tap is still seen.
  if (isDown && !s.held[i]) s.down[i] = true;
  if (!isDown && s.held[i]) s.up[i] = true;
  s.held[i] = isDown;
}

void SetMouseButtonNow(int b, bool isDown) {
  if (b < 0 || b >= kButtons) return;
  auto& s = state();
  if (isDown && !s.buttonHeld[b]) s.buttonDown[b] = true;
  if (!isDown && s.buttonHeld[b]) s.buttonUp[b] = true;
  s.buttonHeld[b] = isDown;
}

void PushPointerNow(const PointerInput& p) {
  auto& s = state();
  s.queue.push_back(p);
  // The movement is taken before the position is overwritten, and adds up over the frame: from x =
  // 10, events at 15 and 12 give 5 - 3 = 2.
  s.mouseDelta += p.windowPosition - s.mouse;
  s.mouse = p.windowPosition;
  if (p.type == PointerInput::Type::Press) {
    s.pressedPointers[p.pointerId] = true;
    SetMouseButtonNow(0, true);
  } else if (p.type == PointerInput::Type::Release) {
    s.pressedPointers[p.pointerId] = false;
    bool any = false;
    for (auto& [id, pressed] : s.pressedPointers) any = any || pressed;
    // Button 0 stands for all pointers together. With pointers 1 and 2 pressed, releasing 1 leaves
    // it held, and it goes up when 2 is released.
    if (!any) SetMouseButtonNow(0, false);
  }
}

}  // namespace

void Input::SetFeedTap(FeedTap tap) { feedTap() = std::move(tap); }

// Does not consult the tap, so a tap that drops live input cannot block a replayed call. Scroll
// and text add to what the frame already has, while the window size goes to Screen and is not part
// of State.
void Input::Apply(const InputFeed& f) {
  switch (f.kind) {
    case InputFeed::Kind::Key: SetKeyNow(static_cast<KeyCode>(f.code), f.down); break;
    case InputFeed::Kind::MouseButton: SetMouseButtonNow(f.code, f.down); break;
    case InputFeed::Kind::Pointer: PushPointerNow(f.pointer); break;
    case InputFeed::Kind::Scroll: state().scroll += f.vector; break;
    case InputFeed::Kind::Text: state().typed += f.text; break;
    case InputFeed::Kind::WindowSize: Screen::SetSize(f.vector); break;
  }
}

void Input::SetKey(KeyCode k, bool isDown) {
  // The values follow the field order of InputFeed: kind, code, down, pointer, vector, text. Range
  // checks come later in SetKeyNow, so the tap also sees invalid keys and repeats.
  InputFeed f{InputFeed::Kind::Key, static_cast<int>(k), isDown, {}, {}, {}};
  if (Passes(f)) Apply(f);
}
void Input::SetMouseButton(int b, bool isDown) {
  InputFeed f{InputFeed::Kind::MouseButton, b, isDown, {}, {}, {}};
  if (Passes(f)) Apply(f);
}
void Input::PushPointer(const PointerInput& p) {
  InputFeed f{InputFeed::Kind::Pointer, 0, false, p, {}, {}};
  if (Passes(f)) Apply(f);
}
void Input::AddScroll(Vector2 d) {
  InputFeed f{InputFeed::Kind::Scroll, 0, false, {}, d, {}};
  if (Passes(f)) Apply(f);
}
void Input::AddText(std::string_view utf8) {
  // Copies the text, so a recorded feed does not depend on the caller's buffer.
  InputFeed f{InputFeed::Kind::Text, 0, false, {}, {}, std::string(utf8)};
  if (Passes(f)) Apply(f);
}
void Input::SetWindowSize(Vector2 size) {
  InputFeed f{InputFeed::Kind::WindowSize, 0, false, {}, size, {}};
  if (Passes(f)) Apply(f);
}

std::vector<PointerInput> Input::TakePointerEvents() {
  std::vector<PointerInput> out;
  // Swapping hands over the events and leaves the queue empty, so a second call gets nothing until
  // more arrive.
  out.swap(state().queue);
  return out;
}

// The tap and the screen size live outside State and survive this.
void Input::Reset() { state() = State{}; }

}  // namespace engine
