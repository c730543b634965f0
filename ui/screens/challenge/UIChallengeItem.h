#pragma once
// One entry of the challenge screen: the challenge's keys (current / maximum), its progress and
// reward, a play button while a key is there, a key for a rewarded ad, a countdown to the next
// free key, and a lock with its unlock condition until the campaign reaches the challenge.
// Every refresh reads the save record, the ticket system and the configuration again.
#include <cstdint>
#include <memory>
#include <string>

#include "data/config/ChallengeMode.h"
#include "data/records/TicketType.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/events/UIEvent.h"
#include "framework/core/MonoPool.h"

namespace eng {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace eng
class UIRewardItem;

class UIChallengeItem : public eng::Component {
 public:
  TicketType ticketType = TicketType::GoldKey;
  eng::Ref<eng::Button> button;
  eng::Ref<eng::Button> buttonAds;
  eng::Ref<eng::Text> ticketValueTxt;
  eng::Ref<eng::Button> cooldownButton;
  eng::Ref<eng::Text> cooldownValueTxt;
  eng::Ref<eng::GameObject> lockObject;
  eng::Ref<eng::Text> lockText;
  std::string TitleKey;

  static void Fields(eng::FieldTable<UIChallengeItem>& t);
  void Awake() override;
  void OnEnable() override { Refresh(); }
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  // UpdateTicketValue, SetupData, SetLock: the order in which the play and ad buttons settle.
  void Refresh();
  virtual void UpdateTicketValue();
  virtual bool CanPlay();
  virtual void SetLock();
  virtual void SetupData() = 0;
  virtual void OnButtonClick() = 0;
  virtual void OnAdsButtonClick() = 0;
  virtual ChallengeMode Mode() const = 0;

  // The key ad's reward: the day's count and the key, kept by one save.
  void LoadChallengeAds();
  // Play: loads the challenge under the loading indicator; a failing load is reported and the
  // indicator goes away, the screen stays.
  eng::Task<void> PlayChallenge();

 protected:
  // Play while a key is there, the ad button while not.
  void ShowPlayOrAd();
  void RequestKeyAd(const char* placement);
  virtual std::int32_t* DailyAdsPlay() = 0;
  // The entries' rule: the challenge's record and a key record exist, and a key is there or
  // no key ad was watched today.
  bool KeyOrFirstAd();

 private:
  void Listen(eng::Button* b, void (UIChallengeItem::*handler)());
  std::vector<std::pair<eng::Ref<eng::Button>, eng::UIEvent<>::Handle>> clicks_;
  std::uint64_t ticketHandle_ = 0, cooldownHandle_ = 0;
};

class UITowerAttackItem : public UIChallengeItem {
 public:
  eng::Ref<eng::Text> progressTxt;
  eng::Ref<UIRewardItem> rewardItem;
  eng::Ref<eng::Transform> rewardContainer;

  static void Fields(eng::FieldTable<UITowerAttackItem>& t);
  void OnValidate() override { ticketType = TicketType::GreenKey; }
  bool CanPlay() override { return KeyOrFirstAd(); }
  void SetupData() override;
  void OnButtonClick() override;
  void OnAdsButtonClick() override;
  ChallengeMode Mode() const override { return ChallengeMode::TowerAttack; }

 protected:
  std::int32_t* DailyAdsPlay() override;

 private:
  std::unique_ptr<MonoPool<UIRewardItem>> rewardPool;
};

class UIWaveDefenseItem : public UIChallengeItem {
 public:
  eng::Ref<eng::Text> progressTxt;
  eng::Ref<UIRewardItem> gemRewardItem;

  static void Fields(eng::FieldTable<UIWaveDefenseItem>& t);
  void OnValidate() override { ticketType = TicketType::GoldKey; }
  bool CanPlay() override { return KeyOrFirstAd(); }
  void SetupData() override;
  void OnButtonClick() override;
  void OnAdsButtonClick() override;
  ChallengeMode Mode() const override { return ChallengeMode::WaveDefense; }

 protected:
  std::int32_t* DailyAdsPlay() override;
};
