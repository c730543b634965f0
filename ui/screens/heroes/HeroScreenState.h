#pragma once
// What the hero screens share across their objects (whether the hero-shop tutorial runs, where
// the upgrade button is, whether a detail display exists, the squad screen's show and close
// hubs). It lives with the World, so a new World starts from a clean state.
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "framework/core/ActionSealed.h"

namespace eng {
class RectTransform;
}

struct HeroScreenState : eng::WorldService {
  explicit HeroScreenState(eng::World&) {}
  bool IsInTutorial = false;
  bool InitSuccess = false;
  eng::Ref<eng::RectTransform> UpgradeButtonRect;
  ActionSealed<> OnSquadShowLayerAsync;
  ActionSealed<> OnSquadCloseLayerAsync;

  static HeroScreenState& Get() { return eng::World::Current().Service<HeroScreenState>(); }
};
