#pragma once
// Makes saved settings durable once per frame: the last hook of every frame commits what was set.

#include "engine/scene/world.hpp"

namespace engine {

class PrefsService : public WorldService {
 public:
  explicit PrefsService(World&) {}
  void EndFrame() override;
};

}  // namespace engine
