#pragma once
// The command line's --watch NAME[,NAME...] and --watch-trace FILE (each needs the other).

#include <CLI/CLI.hpp>

#include "app/options.hpp"

namespace brawl::app {
void AddWatchOptions(CLI::App& cli, RunOptions& options);
}  // namespace brawl::app
