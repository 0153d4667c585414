#pragma once

namespace brawl::app {
/// The brawl executable: play, headless runs, --validate and the prefs tool.
int Main(int argc, char** argv);
}  // namespace brawl::app
