#pragma once
// The watch trace: the pose of named scene objects, one row per frame for each,
//   frame,time,name,x,y,z,ex,ey,ez,active
// with the world position, the world Euler angles (degrees, each in [0, 360)) and whether the object is
// shown (1) or hidden (0). So hazards, pieces and props can be judged from a run the way fighters are.
//
// A name is an object's name (the first object so named, hidden ones included) or a path of names
// ("PanelSet/Panel/Piece3", its first part found anywhere). Ending in '*' it stands for several: every
// object whose name starts so ("Pillar_piece*", each row named by the object), or every child of a path
// whose name starts so ("PanelSet/Panel/Piece*", each row named by the path and the child). An object
// not there in a frame, or removed in it, has no row in that frame.

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace brawl::app {

/// The names of a --watch list ("Glove,Trap,Pillar_piece*"); nothing, with `error` set, when a name is
/// empty.
std::optional<std::vector<std::string>> ParseWatchList(const std::string& list, std::string& error);

class WatchTrace {
 public:
  bool Open(const std::string& path, std::vector<std::string> names);
  void WriteFrame(engine::World& world, long frame, double time);
  bool isOpen() const { return out_.is_open(); }

 private:
  void WriteRow(long frame, double time, const std::string& name, const engine::GameObject& obj);
  std::ofstream out_;
  std::vector<std::string> names_;
};

struct WatchedObject {
  std::string name;  // as its rows name it
  engine::GameObject* object;
};
/// The objects a watch name stands for, in hierarchy order.
std::vector<WatchedObject> WatchedObjects(engine::World& world, const std::string& name);

}  // namespace brawl::app
