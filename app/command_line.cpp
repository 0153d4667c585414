#include "app/command_line.hpp"

namespace brawl::app {
int Main(int, char**) { return 0; }
}  // namespace brawl::app
