// Host messages as raw text: delivered to a scene object's method when well formed, dropped with an
// error line otherwise; never a crash.

#include <cstdint>
#include <string>

#include "engine/core/log.hpp"
#include "engine/host/host_bridge.hpp"
#include "engine/scene/type_registry.hpp"

namespace {
class Receiver : public engine::Component {
 public:
  void Receive(const std::string& argument) { last = argument; }
  void Ping() { ++pings; }
  std::string last;
  int pings = 0;
};
REGISTER_COMPONENT(Receiver) {
  t.Method("Receive", &Receiver::Receive);
  t.Method("Ping", &Receiver::Ping);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::World world;
  static engine::HostBridge& bridge = [] () -> engine::HostBridge& {
    engine::GameObject* ads = world.CreateObject("AdManager");
    ads->AddComponent<Receiver>();
    world.CreateObject("Panel", &world.CreateObject("Canvas")->transform());
    return world.service<engine::HostBridge>();
  }();
  std::string text(reinterpret_cast<const char*>(data), size);
  // Several messages a frame, as a host may send them.
  size_t start = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    bridge.SendRawMessage(text.substr(start, nl - start), "fuzz");
  bridge.SendRawMessage(text.substr(start), "fuzz");
  bridge.DeliverPending();
  return 0;
}
