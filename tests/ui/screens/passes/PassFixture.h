#pragma once
// The battle-pass screen from its shipped template on the layer stack, with the bar, the
// currency bar, the reward popup and the pass popups, a season configuration made by the test
// and a live player record (timeline 2, the pass unlocked) on the fixture's manual clock.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/storage/LocalDatabaseManager.h"
#include "framework/services/DateTimeHelper.h"
#include "ui/screens/menu/MenuFixture.h"
#include "ui/framework/ListKitTypes.h"
#include "ui/screens/passes/UIBPMilestoneItem.h"
#include "ui/screens/passes/UIBattlePassLayer.h"

namespace passes_test {

inline RewardItem Reward(RewardType type, int quantity, int itemId = 0) { return RewardItem{type, itemId, quantity}; }

inline BPMilestoneData Milestone(int level, int exp, std::optional<RewardItem> basic = std::nullopt,
                                 std::optional<RewardItem> premium = std::nullopt) {
  BPMilestoneData m;
  m.Level = level;
  m.Exp = exp;
  m.BasicReward = basic;
  m.PremiumReward = premium;
  return m;
}

inline std::shared_ptr<BattlePassSessionSO> Season(int id, int days, std::vector<BPMilestoneData> milestones) {
  auto s = std::make_shared<BattlePassSessionSO>();
  s->SessionID = id;
  s->Duration = days;
  s->IAPPremiumPass = IAPCategory::BattlePassPremium;
  s->BPMilestoneDataList = std::move(milestones);
  return s;
}

class PassFixture : public menu_test::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    ListKitTypes::Register();
    for (LayerType t : {LayerType::BattlePassLayer, LayerType::NavigationBarLayer, LayerType::CurrencyLayer,
                        LayerType::PopupRewardLayer, LayerType::PopupBattlePassActive, LayerType::PopupNewBPSeason,
                        LayerType::ArenaPassLayer, LayerType::PopupArenaPassActive})
      reference->layerReferenceList.push_back({t, AssetAddress{"ui/layers/" + std::string(eng::EnumName(t))}});
    At("2026-06-10 15:00:00");
    // Five plain levels of three points each, with cash on the free lane and gems on the premium one.
    std::vector<BPMilestoneData> levels;
    for (int l = 1; l <= 5; ++l) levels.push_back(Milestone(l, 3, Reward(RewardType::Cash, 100 * l), Reward(RewardType::Gem, 10 * l)));
    Configure({Season(1, 7, levels), Season(2, 7, levels), Season(3, 7, levels)});
    record().WheelData = std::make_shared<WheelData>();
    Start({});
  }

  void At(const std::string& moment) {
    clock_->Set(DateTimeHelper::ToDefaultDateTime(std::string_view(moment)).ToUtcTime());
  }
  void Configure(std::vector<std::shared_ptr<BattlePassSessionSO>> sessions) {
    auto config = std::make_shared<BattlePassConfigSO>();
    config->SessionList = std::move(sessions);
    config->PremiumExtraCards = 5;
    holder().BattlePassConfigSO = config;
  }
  // A running season `id` at this level and experience, its end a week ahead.
  BattlePassSaveData& Running(int id, int level, int exp) {
    auto pass = std::make_shared<BattlePassSaveData>();
    pass->SessionActiveList = std::vector<std::int32_t>{id};
    pass->CurrentSession = id;
    pass->Level = level;
    pass->Exp = exp;
    pass->StartEventTimeString = "2026-06-08";
    pass->EndEventTimeString = "2026-06-17";
    record().BattlePassData = pass;
    return *pass;
  }
  BattlePassSaveData& pass() { return *record().BattlePassData; }
  Currency& wallet() { return *record().Currency; }

  UIBattlePassLayer* Open() {
    ShowAndWait([&](LayerManager::OnDone d) { manager->ShowBattlePassLayer(d); });
    return LayerAs<UIBattlePassLayer>(LayerType::BattlePassLayer);
  }
  // The live track row of a milestone level.
  UIBPMilestoneItem* Row(int level) const {
    LayerBase* l = Layer(LayerType::BattlePassLayer);
    if (!l) return nullptr;
    for (UIBPMilestoneItem* row : l->gameObject()->GetComponentsInChildren<UIBPMilestoneItem>(false))
      if (row->GetMilestoneLevel() == level) return row;
    return nullptr;
  }
  // Steps until no save is pending, so the file holds the record as it is.
  void Flush() {
    for (int i = 0; i < 300 && DataManager::PendingSaves() > 0; ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(DataManager::PendingSaves(), 0);
  }
  // The next start on this profile: the record as the save file holds it.
  void Restart() {
    Flush();
    DataManager::PlayerData = LocalDatabaseManager::LoadPlayerData();
    ASSERT_TRUE(DataManager::PlayerData);
  }
};

}  // namespace passes_test
