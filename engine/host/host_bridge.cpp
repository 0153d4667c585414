/*
 * Carries calls from the game to its host, and messages back. CallWith goes straight to the host,
 * while the three Send methods only add to a queue under a mutex. DeliverPending takes out the
 * messages that are due, parses those that arrived as raw text, and runs the named method on the
 * named object. A message that cannot be parsed or matched is logged and dropped.
 */
#include "engine/host/host_bridge.hpp"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/host/desktop_host.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

namespace {

// Earlier than any clock reading, so such a message is due at the next DeliverPending and sorts
// ahead of all timed ones.
constexpr double kImmediately = -std::numeric_limits<double>::infinity();

std::string Excerpt(std::string_view text, size_t limit = 120) {
  if (text.size() <= limit) return std::string(text);
  return std::string(text.substr(0, limit)) + "…";
}

// The first component whose type has the method wins, and later ones are not tried. `owner` is set
// only on success.
const MethodInfo* FindMethod(GameObject& obj, std::string_view name, Component*& owner) {
  for (auto& c : obj.components()) {
    const TypeInfo* type = c ? c->typeInfo() : nullptr;
    if (const MethodInfo* m = type ? type->FindMethod(name) : nullptr) {
      owner = c.get();
      return m;
    }
  }
  return nullptr;
}

}  // namespace

std::string Describe(const HostMessage& m) {
  return m.object + "." + m.method + "(\"" + Excerpt(m.argument) + "\")";
}

HostBridge::HostBridge(World& world) : world_(world) {}
HostBridge::~HostBridge() = default;

Host& HostBridge::host() {
  // Created on first use, so a host given to SetHost before any call keeps the default
  // configuration from being read.
  if (!host_) host_ = std::make_unique<DesktopHost>(DesktopHost::DefaultConfigPath());
  return *host_;
}

void HostBridge::SetHost(std::unique_ptr<Host> host) { host_ = std::move(host); }

void HostBridge::CallWith(const std::string& method, const std::vector<std::string>& args) {
  host().Call(method, args, *this);
}

void HostBridge::Enqueue(Queued q) {
  std::lock_guard lock(mutex_);
  // Numbered under the same lock as the push, so the numbers follow the queue order; the 0 that
  // callers pass is overwritten.
  q.sequence = sequence_++;
  queue_.push_back(std::move(q));
}

void HostBridge::SendMessage(HostMessage message) { Enqueue({std::move(message), {}, kImmediately, 0}); }

void HostBridge::SendRawMessage(std::string text, std::string source) {
  HostMessage m;
  m.source = std::move(source);
  if (text.empty()) text = " ";  // still to be parsed, and reported as malformed
  Enqueue({std::move(m), std::move(text), kImmediately, 0});
}

void HostBridge::SendMessageAfter(float delaySeconds, HostMessage message) {
  // A delay of 0.5 sent at 12.0 is due at 12.5. Negative delays count as 0.
  Enqueue({std::move(message), {}, Time::realtimeSinceStartup + std::max(0.0f, delaySeconds), 0});
}

size_t HostBridge::queuedCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

bool HostBridge::Parse(Queued& q) {
  std::string problem;
  nlohmann::json j = nlohmann::json::parse(q.raw, nullptr, false);
  // Keeps the first problem only: once one is set, later calls return empty text without looking.
  auto text = [&](const char* key, bool required) -> std::string {
    if (!j.is_object() || !problem.empty()) return {};
    auto it = j.find(key);
    if (it == j.end()) {
      if (required) problem = std::string("no \"") + key + "\"";
      return {};
    }
    if (!it->is_string()) problem = std::string("\"") + key + "\" is not a string";
    return it->is_string() ? it->get<std::string>() : std::string();
  };
  if (j.is_discarded()) problem = "not JSON";
  else if (!j.is_object()) problem = "not a JSON object";
  q.message.object = text("object", true);
  q.message.method = text("method", true);
  q.message.argument = text("argument", false);
  if (!problem.empty()) {
    Log::ErrorF("host message from {} is malformed ({}): {}; dropped", q.message.source, problem, Excerpt(q.raw));
    return false;
  }
  return true;
}

void HostBridge::Deliver(const HostMessage& m) {
  if (m.object.empty() || m.method.empty()) {
    Log::ErrorF("host message {} from {} is malformed (empty {} name); dropped", Describe(m), m.source,
                m.object.empty() ? "object" : "method");
    return;
  }
  GameObject* target = world_.Find(m.object);
  if (!target) {
    Log::ErrorF("host message {} from {}: no active object \"{}\" in the loaded scenes; dropped", Describe(m), m.source,
                m.object);
    return;
  }
  Component* owner = nullptr;
  const MethodInfo* method = FindMethod(*target, m.method, owner);
  if (!method) {
    Log::ErrorF("host message {} from {}: no component on \"{}\" has a method \"{}\"; dropped", Describe(m), m.source,
                m.object, m.method);
    return;
  }
  method->callWithString(*owner, m.argument);
}

void HostBridge::DeliverPending() {
  std::vector<Queued> due;
  {
    // The lock is held only while due messages are moved out. Delivered methods may send messages
    // themselves, which takes this lock again; those stay queued for the next call.
    std::lock_guard lock(mutex_);
    double now = Time::realtimeSinceStartup;
    // Moves due entries to the front and keeps both groups in order. At 12.0, entries due at 12.5,
    // immediately and 11.9 become immediately, 11.9 | 12.5, and the part after the bar stays
    // queued.
    auto split = std::stable_partition(queue_.begin(), queue_.end(), [now](const Queued& q) { return q.due <= now; });
    due.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(split));
    queue_.erase(queue_.begin(), split);
  }
  // Messages sent for the next frame come first, in the order sent; then delayed ones that came due,
  // by their times (ties in the order sent).
  std::stable_sort(due.begin(), due.end(), [](const Queued& a, const Queued& b) {
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
  });
  for (Queued& q : due) {
    // Only SendRawMessage fills `raw`. A failed parse skips that message, and the rest are still
    // delivered.
    if (!q.raw.empty() && !Parse(q)) continue;
    Deliver(q.message);
  }
}

}  // namespace engine
