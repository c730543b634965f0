#pragma once
// Decides the main menu's badges (free gems, free pet feed and eggs, pet summon, battle pass,
// arena pass, the three hero badges) from the saved data: at start, at every main-menu
// initialisation and when the data they rest on changes. It keeps no state of its own. Rules
// whose data has no service yet (the pet shop's day counts, the battle pass's unclaimed
// rewards, the arena pass) keep their badges off.
#include <cstdint>

#include "data/config/AllHeroesDataSO.h"
#include "data/config/EraDataSO.h"
#include "data/records/Price.h"
#include "framework/core/MonoSingleton.h"

class MainMenuNotify : public MonoSingleton<MainMenuNotify> {
 public:
  static void Fields(eng::FieldTable<MainMenuNotify>&) {}
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnMainMenuInit();
  void FreeGoldNotify();
  void BattlePassNotify();
  void ArenaPassNotify();
  void HeroNotify();
  void HeroNotifyFor(std::int32_t heroId) { HeroNotify(); }

  static bool CanClaimFreeGold();
  static bool CanAffordPrice(const Price* price);
  static bool CanUpgradeHero(std::int32_t heroId, const EraDataSO* era);
  static bool IsHeroAvailableToUnlock(const HeroBasicInfo& hero);
  static bool IsHeroAdsState(const HeroBasicInfo& hero, bool adsPopupShown);

 private:
  bool started_ = false;
};
