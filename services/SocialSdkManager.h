#pragma once
// Starts the social SDK at creation and reports app activation; pauses the game while the
// SDK's own screens hide it.
#include "engine/core/Component.h"

class SocialSdkManager : public eng::Component {
 public:
  void Awake() override;
  bool WantsUpdate() const override { return false; }

 private:
  void OnInitComplete();
  static void OnHideGame(bool isGameShown);
};
