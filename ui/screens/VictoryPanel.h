#pragma once
// The panel of a finished campaign level. It lists the run's rewards (already credited during
// the run) and offers the ways out: a multiplier picked by the moving arrow, claimed free once,
// then by a rewarded ad, then for gems once the day's ads are used up; or continue without it,
// which may show an interstitial. Only the extra part of a multiplier is credited here. Every
// way out ends by loading the next level.
//
// The position statics hold the level that has just ended, for the end-of-level analytics.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/records/RewardItem.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/shell/AudioClipName.h"
#include "framework/shell/BusEvent.h"
#include "ui/framework/PanelBase.h"
#include "ui/screens/endgame/BonusRangeItem.h"
#include "ui/screens/endgame/RewardEntryList.h"

namespace eng {
class Button;
class GameObject;
class ParticleSystem;
class Text;
class Transform;
}  // namespace eng
class BonusSlidePanel;
class UIRewardItem;

class VictoryPanel : public PanelBase {
 public:
  static constexpr std::int32_t kFreeClaimKey = 3;
  static constexpr std::int32_t kContinueKey = 2;
  static constexpr const char* RewardedPlacement = "ad_endgame_reward";
  static constexpr const char* InterstitialPlacement = "ad_endgame_inter";
  static constexpr float kFlyWaitSeconds = 0.8f;
  static constexpr float kFlyLandSeconds = 1.f;
  static constexpr float kContinueDelaySeconds = 1.f;

  static inline std::int32_t TimeLineId = 0;  // the displayed timeline id
  static inline std::int32_t EraId = 0;
  static inline std::int32_t LevelDisplay = 0;
  static inline std::int32_t EraLevelStage = 0;
  static inline std::int32_t EraLoopAmount = 0;

  eng::Ref<eng::Button> freeButton;
  eng::Ref<eng::Button> claimButton;
  eng::Ref<eng::Button> purchaseButton;
  eng::Ref<eng::Button> continueButton;
  eng::Ref<eng::Text> priceTxt;
  eng::Ref<eng::Text> adsCountText;
  std::vector<eng::Ref<eng::Text>> claimTxts;
  eng::Ref<BonusSlidePanel> bonusSlidePanel;
  eng::Ref<eng::ParticleSystem> vfxWinGame;
  eng::Ref<eng::ParticleSystem> vfxFirework;
  eng::Ref<UIRewardItem> rewardItem;
  eng::Ref<eng::Transform> rewardItemParent;
  AudioClipName victorySound = AudioClipName::SFX_Level_Complete;
  eng::Ref<eng::GameObject> rewardTextObject;
  // The heading of the outcome: one shown after a win, the other after a loss, with how far
  // the lost run came.
  eng::Ref<eng::GameObject> winTitle;
  eng::Ref<eng::GameObject> loseTitle;
  eng::Ref<eng::Text> progressText;

  // Raised when a claim or the continue step begins.
  BusEvent<> OnClaimReward;

  bool isWinMatch = false;
  std::vector<RewardItem> levelRewards;
  BonusRangeItem chosenBonus;
  bool isRewarded = false;

  static void Fields(eng::FieldTable<VictoryPanel>& t);
  void OnEnable() override;
  void OnDisable() override;

  using PanelBase::SetActive;
  void SetActive(bool isWin, bool isTutorial);
  // The heading for the run's outcome; `progress` is the lost run's percentage.
  void ShowOutcome(bool isWin, float progress);
  void SetupButtonState();
  void OnChooseBonus(const BonusRangeItem& item);

  // The four ways out.
  void OnClaimFreeWin();
  void OnClaimButtonClick();
  void OnPurchaseButtonClick();
  void OnContinueButtonClick();

  // The day's rewarded-ad count on this panel, reset when the saved day is not today.
  static std::int32_t DailyAdsCap();
  static std::int32_t GemPrice();
  static void ResetDailyAdsIfNewDay();
  static bool IsReachedDailyAdsLimit();
  static void IncrementDailyAds();
  void RefreshAdsCountText();

  // What the multiplier credits on top of a quantity, and what the list then displays.
  static std::int32_t ExtraOf(float bonus, std::int32_t quantity);
  static std::int32_t DisplayOf(float bonus, std::int32_t quantity);

  // The entries shown now, in list order.
  std::vector<UIRewardItem*> ShownEntries() const { return rewardEntries_.Shown(); }

 private:
  void SetupReward();
  void CopyPosition();
  void CreditMultiplier();
  void SendEarnEvents(const std::string& source) const;
  void HideAllButtons();
  void LoadNextLevel();
  void OnAdRewarded();
  void OnAdClosed();
  eng::Task<void> RewardFly();
  eng::Task<void> ShowContinueLater();
  eng::Task<void> FreeClaimFlow();
  eng::Task<void> AdClosedFlow();
  eng::Task<void> ContinueFlow();

  RewardEntryList rewardEntries_;
  std::vector<std::pair<eng::Ref<eng::Button>, std::uint64_t>> listeners_;
  // Bumped at each set-up, so a late "show continue" from an earlier opening does nothing.
  std::uint64_t openSerial_ = 0;
};
