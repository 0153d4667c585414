#pragma once
// Outside text quoted in an error line: at most `maxBytes` of it (never cutting a UTF-8 character),
// control bytes shown as \xNN, and the full length named when it was cut, so a 100 MB key read from a
// file costs an error line of a hundred bytes.

#include <string>
#include <string_view>

namespace engine {

std::string Quoted(std::string_view text, size_t maxBytes = 80);

}  // namespace engine
