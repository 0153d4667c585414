/*
 * Turns a POSIX locale string into a language code, region and English name. The string is cut at
 * the charset or modifier, split at the first separator, checked for letters, put into standard
 * case and looked up. Anything unusable as a language falls back to English.
 */
#include <cstdlib>
#include <utility>

#include "engine/device/device.hpp"

namespace engine {

namespace {

// Expects a lower-case code and upper-case region, as LanguageFromLocale passes them. Chinese is
// named by region, so plain "zh" is ChineseSimplified.
const char* NameOf(const std::string& code, const std::string& region) {
  if (code == "zh") return region == "TW" || region == "HK" || region == "MO" ? "ChineseTraditional" : "ChineseSimplified";
  static const std::pair<const char*, const char*> names[] = {
      {"en", "English"}, {"ja", "Japanese"},   {"ko", "Korean"},  {"fr", "French"},     {"de", "German"},
      {"es", "Spanish"}, {"pt", "Portuguese"}, {"ru", "Russian"}, {"it", "Italian"},    {"tr", "Turkish"},
      {"ar", "Arabic"},  {"th", "Thai"},       {"vi", "Vietnamese"}, {"id", "Indonesian"}, {"nl", "Dutch"},
  };
  for (auto& [c, n] : names)
    if (code == c) return n;
  return "Unknown";
}

bool IsLetters(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

// Changes ASCII letters only, so the result does not depend on the C locale.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return s;
}

}  // namespace

SystemLanguage Device::LanguageFromLocale(const std::string& locale) {
  // language[_REGION][.charset][@modifier]; "C" and "POSIX" say nothing about the reader.
  std::string base = locale.substr(0, locale.find_first_of(".@"));
  std::string code = base.substr(0, base.find_first_of("_-"));
  // The +1 skips the separator; without one, base and code are equally long and the region is
  // empty.
  std::string region = base.size() > code.size() ? base.substr(code.size() + 1) : "";
  if (!IsLetters(code) || code.size() > 3 || code == "C" || Lower(code) == "posix") return {"en", "", "English"};
  code = Lower(code);
  // A region that is not all letters is dropped but the language kept: "es_419" gives "es" and "".
  region = IsLetters(region) ? Upper(region) : "";
  return {code, region, NameOf(code, region)};
}

SystemLanguage Device::Language() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    // The first non-empty variable decides, even when it is unusable: LC_ALL=C gives English
    // whatever LANG holds.
    if (value && *value) return LanguageFromLocale(value);
  }
  return {"en", "", "English"};
}

}  // namespace engine
