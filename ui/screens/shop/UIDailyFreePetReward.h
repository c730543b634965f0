#pragma once
// The pet shop's free rows: one egg reward and one feed reward a day for a rewarded video,
// each with its own daily count. The two differ only in the table below.
#include <cstdint>

#include "data/records/PetShopCategory.h"
#include "data/records/RewardType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/NotifyKeyName.h"

struct FreePetRewardKind {
  PetShopCategory category;
  RewardType rewardType;
  const char* adPlacement;
  const char* claimSource;
  NotifyKeyName badge;
};

class UIDailyFreePetReward : public eng::Component {
 public:
  eng::Ref<eng::Button> adsButton;
  eng::Ref<eng::Text> adsCounterText;
  eng::Ref<eng::Text> rewardAmountText;
  eng::Ref<eng::GameObject> dim;

  void Awake() override;
  void OnEnable() override { Refresh(); }
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void Refresh();
  void OnAdsButtonClicked();
  // The video rewarded: the count goes up and the reward is claimed (multiplied while the
  // extra-slot offer runs), then saved.
  void OnVideoRewarded();

  static void Fields(eng::FieldTable<UIDailyFreePetReward>& t) {
    ENG_FIELD_LIST(t, adsButton, adsCounterText, rewardAmountText, dim);
  }

 protected:
  virtual const FreePetRewardKind& Kind() const = 0;
  // The daily limit and the amount of one reward; false without the configuration.
  virtual bool Config(std::int32_t& limit, std::int32_t& amount) const = 0;

 private:
  static void Grant(const FreePetRewardKind& kind, std::int32_t amount, std::int32_t limit,
                    eng::Ref<UIDailyFreePetReward> row);
  eng::UIEvent<>::Handle clickHandle_ = 0;
};

class UIDailyFreePetEgg : public UIDailyFreePetReward {
 public:
  static void Fields(eng::FieldTable<UIDailyFreePetEgg>& t) { t.Base<UIDailyFreePetReward>(); }

 protected:
  const FreePetRewardKind& Kind() const override;
  bool Config(std::int32_t& limit, std::int32_t& amount) const override;
};

class UIDailyFreePetFeed : public UIDailyFreePetReward {
 public:
  static void Fields(eng::FieldTable<UIDailyFreePetFeed>& t) { t.Base<UIDailyFreePetReward>(); }

 protected:
  const FreePetRewardKind& Kind() const override;
  bool Config(std::int32_t& limit, std::int32_t& amount) const override;
};
