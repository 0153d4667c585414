/*
 * Runs the GoogleTest suite, console log off unless BRAWL_TEST_LOG is set.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::Log::SetConsole(std::getenv("BRAWL_TEST_LOG") != nullptr);
  return RUN_ALL_TESTS();
}
