#pragma once
// The link between the game and its host application. Calls go out by method name with string
// arguments; messages come in addressed to a scene object by name (or path) and a method registered
// with one of its components' types, taking one string argument (or none). Messages may be posted from
// any thread; they are queued and delivered on the game thread by DeliverPending(), which the run loop
// calls at the start of every frame, after the pending scene load. A message whose target object or
// method does not exist, or that is malformed, is dropped with an error line saying what and where.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/host.hpp"
#include "engine/scene/world.hpp"

namespace engine {

struct HostMessage {
  std::string object;    // a name, or a path such as "Canvas/Panel"
  std::string method;
  std::string argument;
  std::string source = "host";  // where it came from, for error lines
};

class HostBridge : public WorldService {
 public:
  explicit HostBridge(World& world);
  ~HostBridge() override;

  /// Calls the host: `Call("GameVideo1", "3")`. Game thread.
  template <typename... Args> void Call(const std::string& method, const Args&... args) {
    CallWith(method, {std::string(args)...});
  }
  void CallWith(const std::string& method, const std::vector<std::string>& args);

  /// Queues a message for the next frame start. Any thread.
  void SendMessage(HostMessage message);
  /// Queues a message given as JSON text, {"object": …, "method": …, "argument": …} ("argument" may be
  /// left out); checked on delivery. Any thread.
  void SendRawMessage(std::string text, std::string source = "host");
  /// Queues a message for the first frame start at least `delaySeconds` of real time from now (the
  /// virtual clock in headless runs). Game thread.
  void SendMessageAfter(float delaySeconds, HostMessage message);

  /// Delivers every queued message that is due, in the order queued. Messages queued while delivering
  /// wait for the next call.
  void DeliverPending();
  size_t queuedCount() const;
  void FrameStart() override { DeliverPending(); }

  /// Replaces the host (the default is the desktop stand-in, configured from assets/config).
  void SetHost(std::unique_ptr<Host> host);
  Host& host();
  World& world() { return world_; }

  /// The host asks the application to end (its quit call). The run loop ends after the current
  /// frame, as a clean exit: saved settings are written as at any other end.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  struct Queued {
    HostMessage message;
    std::string raw;  // non-empty: still to be parsed
    double due;
    unsigned long sequence;
  };
  void Enqueue(Queued q);
  bool Parse(Queued& q);
  void Deliver(const HostMessage& m);

  World& world_;
  std::unique_ptr<Host> host_;
  mutable std::mutex mutex_;
  std::vector<Queued> queue_;
  unsigned long sequence_ = 0;
  bool quitRequested_ = false;
};

/// The message as a line of the log: AdManager.SetPlatform("OPPO").
std::string Describe(const HostMessage& message);

}  // namespace engine
