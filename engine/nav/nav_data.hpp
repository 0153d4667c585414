#pragma once
// Recast/Detour objects behind NavigationWorld. Not part of the public API.

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <vector>

namespace engine {
class NavMeshAgent;
}

namespace engine::detail {

struct NavData {
  NavData() = default;
  NavData(const NavData&) = delete;
  NavData& operator=(const NavData&) = delete;
  ~NavData() { Clear(); }
  void Clear() {
    if (crowd) dtFreeCrowd(crowd);
    if (query) dtFreeNavMeshQuery(query);
    if (mesh) dtFreeNavMesh(mesh);
    if (polyMesh) rcFreePolyMesh(polyMesh);
    crowd = nullptr;
    query = nullptr;
    mesh = nullptr;
    polyMesh = nullptr;
  }

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  rcPolyMesh* polyMesh = nullptr;  // kept for the debug lines
  dtQueryFilter filter;
  std::vector<NavMeshAgent*> agents;
  bool baked = false;
  bool failed = false;  // nothing to bake from; tried once since the last invalidation
  double bakeMilliseconds = 0;
};

}  // namespace engine::detail
