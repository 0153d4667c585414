#include "app/prefs_tool.hpp"

#include <charconv>

#include "engine/prefs/player_prefs.hpp"

namespace brawl::app {

namespace {
constexpr double kToolWaitSeconds = 5.0;
}  // namespace

int PrefsTool(const std::string& path, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  using engine::PlayerPrefs;
  auto usage = [&] {
    err << "usage: brawl prefs get KEY | set KEY VALUE | set-string KEY VALUE | dump | erase [--prefs PATH]\n";
    return 2;
  };
  if (args.empty()) return usage();
  const std::string& verb = args[0];
  size_t want = verb == "get" ? 2 : (verb == "set" || verb == "set-string") ? 3 : (verb == "dump" || verb == "erase") ? 1 : 0;
  if (want == 0 || args.size() != want) return usage();
  if (!PlayerPrefs::Open(path)) return 1;
  int status = 0;
  if (verb == "get") {
    bool found = false;
    for (auto& e : PlayerPrefs::All())
      if (e.key == args[1]) {
        out << (e.isString ? e.stringValue : std::to_string(e.intValue)) << "\n";
        found = true;
      }
    if (!found) out << "\n";  // a missing key has no value; print an empty line and succeed
  } else if (verb == "set") {
    int value = 0;
    const std::string& v = args[2];
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (ec != std::errc() || p != v.data() + v.size()) {
      err << "prefs set: \"" << v << "\" is not a 32-bit integer (use set-string for text)\n";
      status = 2;
    } else {
      PlayerPrefs::SetInt(args[1], value);
    }
  } else if (verb == "set-string") {
    PlayerPrefs::SetString(args[1], args[2]);
  } else if (verb == "dump") {
    for (auto& e : PlayerPrefs::All())
      out << e.key << "\t" << (e.isString ? "string" : "int") << "\t"
          << (e.isString ? e.stringValue : std::to_string(e.intValue)) << "\n";
  } else if (verb == "erase") {
    PlayerPrefs::DeleteAll();
  }
  // Acknowledged only once it is on disk: a store another program holds is waited for a while, then
  // the change is reported as not saved.
  if (!PlayerPrefs::Flush(kToolWaitSeconds)) status = 1;
  PlayerPrefs::Close();
  return status;
}

}  // namespace brawl::app
