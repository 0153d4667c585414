/*
 * Passes the run's headless choice to the audio and device layers, then requests the engine
 * services one by one and connects the publisher bridge last.
 */
#include "game/platform_services.hpp"

#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/device/device.hpp"
#include "engine/host/host_bridge.hpp"
#include "engine/net/http_service.hpp"
#include "engine/prefs/prefs_service.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/event_system.hpp"
#include "game/frontend/PublisherServices.hpp"

namespace brawl {

using namespace engine;

void InstallPlatformServices(World& world, bool headless) {
  // Both switches precede the first service request, so whatever a service reads while starting
  // already matches the mode.
  AudioDevice::RequestSilent(headless);
  Device::SetHeadless(headless);
  world.service<SceneManager>();
  world.service<HostBridge>();
  world.service<PrefsService>();
  world.service<EventSystem>();
  world.service<AudioSystem>();
  world.service<HttpService>();
  ConnectPublisherBridge(world);
}

}  // namespace brawl
