#pragma once
// The daily gift: a seven-day track of rewards, one claim a day (plain, or doubled after a
// rewarded ad), the week moving on after day 7. The track lives in the player's record; the
// popup holds the rules. A claim takes the day before anything is granted, so a second tap or
// a late ad reward cannot grant the day again, and the claim mark reaches disk in the grant's
// own save, so a crash keeps both or neither.
#include <memory>
#include <optional>
#include <vector>

#include "data/config/DailyGiftConfigSO.h"
#include "data/records/DailyGiftSaveData.h"
#include "engine/async/CancellationToken.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/UIEvent.h"
#include "engine/ui/widgets/Button.h"
#include "framework/services/UtcDateTime.h"
#include "ui/framework/LayerBase.h"
#include "ui/screens/menu/UIDailyGiftItem.h"

class UIPopupDailyGift : public LayerBase {
 public:
  static constexpr const char* kAdPlacement = "day_gift_x2";

  std::vector<eng::Ref<UIDailyGiftItem>> dailyGiftItemList;
  eng::Ref<eng::Text> cooldownText;
  eng::Ref<eng::Button> claimButton;
  eng::Ref<eng::Button> adsX2RewardButton;
  eng::Ref<eng::GameObject> comebackButton;
  // Empty: the loaded content's.
  std::shared_ptr<DailyGiftConfigSO> dailyGiftConfig;

  std::shared_ptr<DailyGiftSaveData> saveData;
  std::optional<eng::CancellationTokenSource> countdownCancel;
  bool canClaim = false;

  static void Fields(eng::FieldTable<UIPopupDailyGift>& t) {
    t.Base<LayerBase>();
    ENG_FIELD_LIST(t, dailyGiftItemList, cooldownText, claimButton, adsX2RewardButton, comebackButton);
  }
  void OnEnable() override;
  void OnDisable() override;
  void InitData() override;
  void ShowLayerAsync() override;
  void CloseLayerAsync(bool force) override;

  void OnClaimButtonClicked();
  void OnAdsX2ButtonClicked();

  bool CanClaimToday() const;
  UtcDateTime GetNextClaimTime() const;
  void CheckAndUpdateDayProcess();
  void SetupDailyGiftItems();
  void UpdateClaimStatus();
  void ProcessClaim(int multiplier);

 private:
  const DailyGiftConfigSO* Config() const;
  bool FullyVisible() const;
  void StopCountdown();
  void OnCountdownEnd();

  struct Hook {
    eng::Ref<eng::Button> button;
    eng::UIEvent<>::Handle handle = 0;
  };
  std::vector<Hook> hooks_;
};
