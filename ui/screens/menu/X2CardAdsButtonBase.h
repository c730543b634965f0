#pragma once
// An extra-cards button: for a rewarded ad while the day's allowance lasts, then for gems, a
// wheel gets a few more cards. Shown from a configured point of the campaign on; one reward per
// set-up. The main menu's button gives them to the wheel of the coming run, each challenge's
// pre-match button to the wheel standing in its arena, each with its own daily count.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/RewardItemSO.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/events/UIEvent.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

class X2CardAdsButtonBase : public eng::Component {
 public:
  // Indices of iconSprites.
  static constexpr int kAdSprite = 0, kGemSprite = 1, kSkipAdsSprite = 2;

  std::shared_ptr<X2CardAdsConfigSO> configSO;
  eng::Ref<eng::Button> adsButton;
  eng::Ref<eng::Text> adsCountText;
  eng::Ref<eng::Image> adsImage;
  eng::Ref<eng::Image> dimImage;
  eng::Ref<eng::GameObject> flare;
  std::vector<AssetAddress> iconSprites;
  bool canWatchAds = false;

  static void Fields(eng::FieldTable<X2CardAdsButtonBase>& t);
  // Load-time default: the loaded configuration.
  void OnValidate() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void SetupButtonState();
  void SetUpAdsSprite();
  void OnX2CardAdsButtonClicked();
  void OnVideoRewarded(bool viaAd);

  // The icon shown now (an index of iconSprites), or -1.
  int ShownSprite() const { return shownSprite_; }

 protected:
  // What each button does its own way.
  // Joins (true) or leaves (false) the events after which the button sets itself up again.
  virtual void WatchRefreshes(bool on) = 0;
  // Today's count of ads watched for this button, or null without its record.
  virtual const std::int32_t* DailyAdsCount() const = 0;
  virtual void CountDailyAd() = 0;
  // Whether a wheel is there to receive the cards: without one nothing is paid for.
  virtual bool HasWheel() const = 0;
  virtual void GiveCards(std::int32_t count) = 0;
  virtual std::string Placement() const = 0;
  virtual std::string Source() const = 0;
  // How the button names itself in the log.
  virtual std::string LogName() const = 0;

 private:
  void SetSprite(int index);
  bool started_ = false;
  // Set while an ad of this set-up is out: a reward delivered twice counts once.
  bool awaitingAd_ = false;
  int shownSprite_ = -1;
  eng::UIEvent<>::Handle clickHandle_ = 0;
};
