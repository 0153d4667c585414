#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace brawl::app {
/// brawl prefs get KEY | set KEY VALUE | set-string KEY VALUE | dump | erase. Returns the exit status:
/// 1 when the store cannot be opened or a change could not be written (the reason on standard error).
int PrefsTool(const std::string& path, const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
}  // namespace brawl::app
