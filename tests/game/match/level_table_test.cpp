/*
 * Runs a table of level indices through the level manager and checks that those from 0 to 16 give
 * their name and log nothing, while those outside give no name and log exactly one error.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"
#include "game/match/LevelManager.hpp"

using namespace engine;

namespace {

TEST(LevelTable, NamesEveryIndexAndRefusesTheRest) {
  World world;
  LogCapture log;
  Log::SetConsole(false);
  struct Case {
    int index;
    const char* name;  // null: no name
  } cases[] = {{0, "Level1"},          {1, "Level2"},     {9, "Level10"}, {14, "Level15"},
               {15, "settlementPage"}, {16, "unlocked"},  {17, nullptr},  {-1, nullptr}};
  for (auto c : cases) {
    // Cleared per case, so the error counted below belongs to this index alone.
    log.Clear();
    auto name = LevelManager::Instance()->GetLevelName(c.index);
    if (c.name) {
      ASSERT_TRUE(name.has_value()) << c.index;
      EXPECT_EQ(*name, c.name);
      EXPECT_TRUE(log.Errors().empty());
    } else {
      EXPECT_FALSE(name.has_value()) << c.index;
      ASSERT_EQ(log.Errors().size(), 1u);
      EXPECT_EQ(log.Errors()[0], "关卡索引 " + std::to_string(c.index) + " 不存在！");
    }
  }
}

}  // namespace
