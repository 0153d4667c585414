#include "game/frontend/PublisherServices.hpp"

#include "engine/host/host_bridge.hpp"
#include "engine/net/http_service.hpp"
#include "game/frontend/AdManager.hpp"

namespace brawl {

void ConnectPublisherBridge(engine::World& world) {
  world.service<engine::HostBridge>();
  world.service<engine::HttpService>();
  // Looked up at each call: the runner may make one world after another in a process.
  AdManager::Host() = [](const std::string& method, const std::string& argument) {
    engine::World* w = engine::World::currentOrNull();
    engine::HostBridge* bridge = w ? w->findService<engine::HostBridge>() : nullptr;
    if (!bridge) return;
    if (argument.empty()) bridge->Call(method);
    else bridge->Call(method, argument);
  };
}

}  // namespace brawl
