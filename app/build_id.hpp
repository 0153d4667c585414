#pragma once
// What a replay must match to play back bit for bit: the code (the linker's build ids of the program
// and of every engine library it loaded, so any rebuild that changes code changes it) and the game's
// data (every JSON file under the data folder).

#include <string>

namespace brawl::app {

/// 16 hex digits naming the code of this run.
std::string BuildId();
/// 16 hex digits over the names and contents of the data folder's JSON files.
std::string DataDigest(const std::string& assetsRoot);

}  // namespace brawl::app
