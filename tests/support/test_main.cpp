#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_file.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::Log::SetConsole(std::getenv("BRAWL_TEST_LOG") != nullptr);
  engine::SceneFile::RegisterResourceLoader();
  return RUN_ALL_TESTS();
}
