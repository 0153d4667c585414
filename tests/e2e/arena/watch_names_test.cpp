// What the names of a watch list stand for, in a world built in place: a name (hidden objects
// included), a path, a prefix, a prefix under a path; an object on its way out is not watched; and
// the list itself, with its empty names refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/watch_trace.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace {

using namespace engine;

std::vector<std::string> Names(World& world, const std::string& watch) {
  std::vector<std::string> names;
  for (auto& w : brawl::app::WatchedObjects(world, watch)) names.push_back(w.name + (w.object->activeSelf() ? "" : " (hidden)"));
  return names;
}

TEST(WatchNames, StandForObjectsByNamePathAndPrefixHiddenOnesIncludedAndLeavingOnesNot) {
  Time::Reset();
  World world;
  GameObject* set = world.CreateObject("PanelSet");
  GameObject* panel = world.CreateObject("Panel", &set->transform());
  for (const char* piece : {"Piece0", "Piece1", "Frame"}) world.CreateObject(piece, &panel->transform());
  GameObject* blast = world.CreateObject("Blast");
  blast->SetActive(false);
  world.CreateObject("Pillar_piece0");
  GameObject* leaving = world.CreateObject("Pillar_piece1");
  world.Destroy(leaving);

  struct Case {
    const char* watch;
    std::vector<std::string> names;
  } cases[] = {
      {"Panel", {"Panel"}},
      {"Blast", {"Blast (hidden)"}},
      {"PanelSet/Panel/Piece1", {"PanelSet/Panel/Piece1"}},
      {"Panel/Frame", {"Panel/Frame"}},  // the first part found anywhere
      {"PanelSet/Panel/Piece*", {"PanelSet/Panel/Piece0", "PanelSet/Panel/Piece1"}},
      {"Pillar_piece*", {"Pillar_piece0"}},
      {"Piece*", {"Piece0", "Piece1"}},
      {"Nothing", {}},
      {"PanelSet/Nothing", {}},
  };
  for (auto& c : cases) EXPECT_EQ(Names(world, c.watch), c.names) << c.watch;
}

TEST(WatchNames, AListSplitsAtCommasAndRefusesEmptyNames) {
  struct Case {
    const char* list;
    std::vector<std::string> names;  // empty: refused
  } cases[] = {
      {"Glove", {"Glove"}},
      {"Glove,TrapSet/Trap,Pillar_piece*", {"Glove", "TrapSet/Trap", "Pillar_piece*"}},
      {"Glove,,Trap", {}},
      {",Glove", {}},
      {"Glove,", {}},
      {"*", {}},
      {"", {}},
  };
  for (auto& c : cases) {
    std::string error;
    auto names = brawl::app::ParseWatchList(c.list, error);
    if (c.names.empty()) {
      EXPECT_FALSE(names) << c.list;
      EXPECT_NE(error.find("empty name"), std::string::npos) << error;
    } else {
      ASSERT_TRUE(names) << c.list << ": " << error;
      EXPECT_EQ(*names, c.names);
    }
  }
}

}  // namespace
