// The browser build is one module with no loader notes to read: its id is the moment this file was
// compiled, which a rebuild of the game changes.

#include "app/build_id.hpp"
#include "app/fnv_hash.hpp"

namespace brawl::app {

std::string BuildId() {
  FnvHash f;
  f.Add(std::string(__DATE__ " " __TIME__));
  return f.Hex();
}

}  // namespace brawl::app
