#pragma once
// What an HTTP request ended with.

#include <string>

namespace engine {

struct HttpResponse {
  /// The HTTP status, 0 when no answer arrived.
  long status = 0;
  std::string body;
  /// Empty on success. Otherwise why it failed: a network error, a time-out, or "HTTP <status>" for an
  /// answer of 400 or above (whose body is still given).
  std::string error;
  bool timedOut = false;
  /// The answer was longer than the request allowed: `body` holds its start and `error` says so.
  bool truncated = false;

  bool ok() const { return error.empty(); }
};

}  // namespace engine
