#pragma once
// Components that ask for an advertisement each time their object is shown.

#include "engine/scene/type_registry.hpp"

/// A banner, through the shield.
class ShowBanner : public engine::Component {
 public:
  void OnEnable() override;
};

/// An interstitial a second later, through the shield.
class ShowNative : public engine::Component {
 public:
  void OnEnable() override;
};

/// The box: with the shield on an interstitial at once; with it off, a second later, the box call.
class ShowBox : public engine::Component {
 public:
  void OnEnable() override;
  void BoxAfterWait();
};
