/*
 * Puts the two watch options on the command line, tied so that neither is accepted alone. The
 * callback and the path option keep references into the caller's RunOptions, so that object must
 * outlive the parse.
 */
#include "app/watch_options.hpp"

#include "app/watch_trace.hpp"

namespace brawl::app {

void AddWatchOptions(CLI::App& cli, RunOptions& options) {
  auto* names = cli.add_option_function<std::string>(
      "--watch",
      [&options](const std::string& list) {
        std::string error;
        auto parsed = ParseWatchList(list, error);
        // Thrown here, the message surfaces as an ordinary command line error.
        if (!parsed) throw CLI::ValidationError(error);
        options.watchNames = std::move(*parsed);
      },
      "Objects whose pose --watch-trace records: names, paths (\"Panel/Piece3\") or prefixes (\"Pillar_piece*\")");
  auto* file = cli.add_option("--watch-trace", options.watchTracePath,
                              "Per-frame pose of the --watch objects, CSV: frame,time,name,x,y,z,ex,ey,ez,active");
  names->needs(file);
  file->needs(names);
}

}  // namespace brawl::app
