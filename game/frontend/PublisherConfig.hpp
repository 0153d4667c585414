#pragma once
// The publisher layer's configured values (assets/config/publisher.json): the IP-lookup URL, the store
// page of the cross-promoted game and the ad unit identifiers. Every value has a safe default: no
// lookup URL means no request (the shield stays on), no store page means the banner opens nothing. A
// URL that is not an http or https address is refused with one error line and left empty.

#include <string>

struct PublisherConfig {
  std::string ipLookupUrl;
  std::string storePageUrl;
  std::string interstitialAdUnitId = "test-interstitial";
  std::string rewardedAdUnitId = "test-rewarded";
  std::string bannerAdUnitId = "test-banner";

  /// The configuration in force: the shipped file, read on first use, unless Use() replaced it.
  static const PublisherConfig& Current();
  /// Reads a file; each fault gives one error line naming the file and the place, and what could not
  /// be read keeps its default. A missing file gives the defaults.
  static PublisherConfig Load(const std::string& path);
  /// Replaces the configuration in force (tests, and runs that point elsewhere).
  static void Use(const PublisherConfig& config);
  static std::string DefaultPath();
};
