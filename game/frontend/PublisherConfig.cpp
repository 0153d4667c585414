/*
 * Reads the publisher settings from JSON into a struct that starts with its defaults, so a missing
 * or mistyped field simply stays as it was. Current loads the file on first use and keeps the
 * result in one process-wide slot, which Use overwrites. Load touches no shared state and reports
 * faults through Reader.
 */
#include "game/frontend/PublisherConfig.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/device/device.hpp"
#include "engine/scene/resources.hpp"

namespace {

using nlohmann::json;

// Empty means not loaded yet. Current returns a reference into this slot, so a later Use changes
// what the holders of that reference see.
std::optional<PublisherConfig>& InForce() {
  static std::optional<PublisherConfig> config;
  return config;
}

// Each fault is one error line naming the file and the place; what could not be read keeps its default.
struct Reader {
  const std::string& path;

  void Fault(const std::string& where, const std::string& what) {
    engine::Log::ErrorF("publisher configuration {}: {}: {}", path, where, what);
  }
  void Text(const json& object, const char* key, const std::string& where, std::string& out) {
    if (!object.contains(key)) return;
    if (!object[key].is_string()) return Fault(where + key, "expected a string; using \"" + out + "\"");
    out = object[key].get<std::string>();
  }
  void Url(const json& object, const char* key, std::string& out) {
    // Text has already stored the value when the check runs, so a refused URL has to be cleared
    // again. An empty one counts as not configured and is no fault.
    Text(object, key, "/", out);
    if (out.empty()) return;
    if (const char* problem = engine::Device::WebUrlProblem(out)) {
      Fault(std::string("/") + key, "\"" + out + "\" is not taken (" + problem + "); left empty");
      out.clear();
    }
  }
};

}  // namespace

std::string PublisherConfig::DefaultPath() { return engine::Assets::root() + "/config/publisher.json"; }

PublisherConfig PublisherConfig::Load(const std::string& path) {
  PublisherConfig config;
  std::ifstream in(path);
  // A file that cannot be opened gives the defaults without an error line.
  if (!in) return config;
  std::stringstream text;
  text << in.rdbuf();
  Reader r{path};
  // The last argument turns exceptions off: broken JSON comes back as a discarded value, tested
  // below.
  json doc = json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    r.Fault("/", doc.is_discarded() ? "not valid JSON; using the defaults" : "expected an object; using the defaults");
    return config;
  }
  // Unknown names are reported but do not stop the reading: a key "storePageURL" gives one error
  // line, and storePageUrl stays empty. Names inside adUnits are not checked this way.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "comment" && it.key() != "ipLookupUrl" && it.key() != "storePageUrl" && it.key() != "adUnits")
      r.Fault("/" + it.key(), "unknown field");
  r.Url(doc, "ipLookupUrl", config.ipLookupUrl);
  r.Url(doc, "storePageUrl", config.storePageUrl);
  if (doc.contains("adUnits")) {
    const json& units = doc["adUnits"];
    if (!units.is_object()) {
      r.Fault("/adUnits", "expected an object");
    } else {
      r.Text(units, "interstitial", "/adUnits/", config.interstitialAdUnitId);
      r.Text(units, "rewarded", "/adUnits/", config.rewardedAdUnitId);
      r.Text(units, "banner", "/adUnits/", config.bannerAdUnitId);
    }
  }
  return config;
}

const PublisherConfig& PublisherConfig::Current() {
  if (!InForce()) InForce() = Load(DefaultPath());
  return *InForce();
}

void PublisherConfig::Use(const PublisherConfig& config) { InForce() = config; }
