// The summon button: what it takes (eggs before gems, nothing without a summon row), what it
// draws (fragments by the multiplier, one level at most), its shares over many seeded draws,
// the events after the result popup has shown, and its texts.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "data/config/ConfigHolder.h"
#include "data/config/PetConfigSO.h"
#include "data/service/DataManager.h"
#include "data/storage/LocalDatabaseManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/GameEventBus.h"
#include "support/FreshPlayer.h"
#include "ui/framework/LayerFixture.h"
#include "ui/screens/shop/PetSummonButton.h"

namespace {

// The result popup, keeping what it was given.
class SummonResultProbe : public LayerBase, public ILayerData<std::map<std::int32_t, std::int32_t>> {
 public:
  // Static because the tests never hold the popup instance itself, and the entries must outlast
  // it. SetUp has to clear the list, or a result from an earlier test would still be in it.
  static inline std::vector<std::map<std::int32_t, std::int32_t>> received;
  static void Fields(eng::FieldTable<SummonResultProbe>& t) { t.Base<LayerBase>(); }
  using LayerBase::InitData;
  void InitData(std::map<std::int32_t, std::int32_t> result) override { received.push_back(std::move(result)); }
};

// Only the id and quality are set, as the draws tested here are told apart by those two.
PetData Pet(std::int32_t id, PetQuality quality) {
  PetData p;
  p.ID = id;
  p.Quality = quality;
  return p;
}

// The point value belongs to the level being reached: a player at level 1 moves up by paying the
// 100 points in the row of level 2, so the first row carries 0.
PetSummonData SummonRow(std::int32_t level, std::int32_t point, std::vector<PetSummonRate> rates) {
  PetSummonData row;
  row.Level = level;
  row.Point = point;
  row.SummonRates = std::move(rates);
  return row;
}

// Gives each test a fresh record at summon level 1 and a table of two levels. Tests change the
// record or the table after SetUp and before the click or draw.
class PetSummonTest : public layer_test::LayerFixture {
 protected:
  void SetUp() override {
    LayerFixture::SetUp();
    eng::RegisterComponent<SummonResultProbe>("SummonResultProbe");
    SummonResultProbe::received.clear();
    // Only the result popup is mapped to the probe; for the refill popup the tests look no further
    // than whether it was asked for.
    Start({LayerType::PopupSummonPetReward, LayerType::PopupRefillGemLayer},
          {{LayerType::PopupSummonPetReward, "SummonResultProbe"}});
    PlayerData& p = testing_support::InstallFreshPlayer(1, 1, 1);
    p.PetData = std::make_shared<PetSaveData>();
    // Level 1 has a row in the table below. Left at 0, a click would take nothing and draw
    // nothing.
    p.PetData->SummonLevel = 1;
    table = std::make_shared<PetConfigSO>();
    // Epic and Legendary have no pet here, which the test of a rate list without pets relies on.
    table->Pets = {Pet(1, PetQuality::Common), Pet(2, PetQuality::Common), Pet(3, PetQuality::Rare)};
    using Q = PetQuality;
    table->SummonDatas = {SummonRow(1, 0, {{Q::Common, 70}, {Q::Rare, 30}}),
                          SummonRow(2, 100, {{Q::Common, 50}, {Q::Rare, 50}})};
    // The holder shares this table with the fixture, so a later change through the table member is
    // also seen by code that reads the holder.
    ConfigHolder::Instance()->PetConfigSO = table;
    // A fixed seed makes the random draws repeat from run to run, so the share test cannot pass
    // once and fail the next time.
    eng::Random::InitState(1234);
  }
  void TearDown() override {
    DataManager::Shutdown();
    LayerFixture::TearDown();
  }

  // Builds the button on an inactive object and activates it last, so that costs and labels are in
  // place when the component wakes. The status test reads the labels right after this returns,
  // without a frame in between.
  PetSummonButton* MakeButton(std::int32_t eggCost, float multiplier, std::int32_t gems) {
    eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>("SummonButton", root->transform());
    go->SetActive(false);
    go->AddComponent<eng::Button>();
    auto* spent = eng::GameObject::CreateWith<eng::RectTransform>("Spent", go->transform())->AddComponent<eng::Text>().Get();
    auto* status = eng::GameObject::CreateWith<eng::RectTransform>("Status", go->transform())->AddComponent<eng::Text>().Get();
    auto* button = go->AddComponent<PetSummonButton>().Get();
    button->eggCost = eggCost;
    button->fragmentMultiplier = multiplier;
    button->DiamondCost = gems;
    button->txtEggSpent = spent;
    button->txtEggStatus = status;
    go->SetActive(true);
    return button;
  }
  static PlayerData& record() { return *DataManager::PlayerData; }
  static PetSaveData& pets() { return *DataManager::PlayerData->PetData; }
  // Adds up the fragments of all pets, since which pet comes out depends on the seed but the total
  // does not. The fragment list must exist; it is dereferenced unchecked.
  static std::int32_t FragmentSum() {
    std::int32_t n = 0;
    for (const auto& [id, count] : *pets().PetFragmentList) n += count;
    return n;
  }
  // A popup counts as opened when the layer manager holds a request under its name, so a mistyped
  // name would read as not opened.
  bool RefillOpened() const { return manager->CachedRequest("ShowPopupRefillGemLayer") != nullptr; }
  bool ResultOpened() const { return manager->CachedRequest("ShowPopupSummonPetReward") != nullptr; }

  std::shared_ptr<PetConfigSO> table;
};

// Eggs are used only when they cover the whole cost, and the two currencies are never mixed: with
// 9 eggs of 10 and 100 gems, the gems drop to 0 and the 9 eggs stay. A missing summon row stops
// the click before payment, and without the refill popup.
TEST_F(PetSummonTest, EggsArePaidBeforeGemsAndNothingIsTakenWithoutASummonRow) {
  struct Case {
    const char* name;
    std::int32_t eggs, gems, summonLevel;
    std::int32_t eggsAfter, gemsAfter;
    bool refill, drawn;
  };
  const std::vector<Case> cases = {
      {"eggs enough, gems too: eggs", 10, 500, 1, 0, 500, false, true},
      {"eggs short, gems enough: gems", 9, 100, 1, 9, 0, false, true},
      {"both short: the refill popup", 9, 99, 1, 9, 99, true, false},
      // A record not yet validated has level 0, a shortened table levels without a row.
      {"no row for level 0", 10, 500, 0, 10, 500, false, false},
      {"no row past the table", 10, 500, 7, 10, 500, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilds the whole fixture for each case, because a popup request cached by one case would
    // make the next one look as if it had opened that popup. The framework's own SetUp and
    // TearDown pair with the first and last of these.
    TearDown();
    SetUp();
    record().Currency->PetEgg = c.eggs;
    record().Currency->Gem = c.gems;
    pets().SummonLevel = c.summonLevel;
    PetSummonButton* button = MakeButton(10, 1.f, 100);
    button->OnButtonClicked();
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(record().Currency->PetEgg, c.eggsAfter);
    EXPECT_EQ(record().Currency->Gem, c.gemsAfter);
    EXPECT_EQ(RefillOpened(), c.refill);
    EXPECT_EQ(ResultOpened(), c.drawn);
    // The number drawn follows the egg cost even when gems pay: 10 eggs times 1 gives 10 fragments
    // in the second case too.
    EXPECT_EQ(FragmentSum(), c.drawn ? 10 : 0);
  }
}

// Fragments are the egg cost times the multiplier, rounded down, and the same number is added to
// the points. From 95 points, 15 more make 110; level 2 costs 100, so 10 remain. With 300 points
// one level is paid and 200 remain. At 3 times 0.7 the product is about 2.1, which gives 2.
TEST_F(PetSummonTest, FragmentsAndPointsFollowTheMultiplierAndRaiseAtMostOneLevel) {
  struct Case {
    const char* name;
    std::int32_t eggCost;
    float multiplier;
    std::int32_t points, level;
    std::int32_t drawn, pointsAfter, levelAfter;
  };
  const std::vector<Case> cases = {
      {"10 x 1.5", 10, 1.5f, 0, 1, 15, 15, 1},
      {"95 + 15 of 100", 10, 1.5f, 95, 1, 15, 10, 2},
      {"enough for two levels still one", 10, 30.f, 0, 1, 300, 200, 2},
      {"at the last level points add up", 10, 1.5f, 95, 2, 15, 110, 2},
      {"floored in single precision", 3, 0.7f, 0, 1, 2, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    record().Currency->PetEgg = c.eggCost;
    pets().SummonPoint = c.points;
    pets().SummonLevel = c.level;
    MakeButton(c.eggCost, c.multiplier, 100)->OnButtonClicked();
    // No frame is stepped after the click: fragments, points and level are in the record by the
    // time the handler returns.
    EXPECT_EQ(FragmentSum(), c.drawn);
    EXPECT_EQ(pets().SummonPoint, c.pointsAfter);
    EXPECT_EQ(pets().SummonLevel, c.levelAfter);
  }
}

TEST_F(PetSummonTest, NoSaveOnDiskHoldsThePaymentWithoutTheDraw) {
  record().Currency->PetEgg = 10;
  MakeButton(10, 1.f, 100)->OnButtonClicked();
  SaveFileSystem files;
  bool sawPayment = false;
  // Runs until a paid save was seen and no save is pending, so later writes are checked as well.
  // The limit of 300 frames ends the loop if the payment is never written.
  for (int frame = 0; frame < 300 && !(sawPayment && DataManager::PendingSaves() == 0); ++frame) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the file work runs on a worker
    // Reads the file rather than the record in memory, since the payment and the draw must reach
    // the disk in the same save.
    auto saved = LocalDatabaseManager::ReadSave(files, LocalDatabaseManager::CurrentPaths());
    if (!saved || !saved->Currency) continue;
    SCOPED_TRACE("frame " + std::to_string(frame));
    const bool paid = saved->Currency->PetEgg == 0;
    std::int32_t fragments = 0;
    // A save without pet data counts as 0 fragments, so a paid save that lacks the list fails the
    // check below.
    if (saved->PetData && saved->PetData->PetFragmentList)
      for (const auto& [id, n] : *saved->PetData->PetFragmentList) fragments += n;
    EXPECT_EQ(fragments, paid ? 10 : 0);
    sawPayment = sawPayment || paid;
  }
  EXPECT_TRUE(sawPayment) << "the summon never reached the disk";
}

TEST_F(PetSummonTest, TheEventsFollowOnceTheResultPopupHasShown) {
  std::vector<std::string> journal;
  auto fragment = GameEventBus::OnPetFragmentChange.Add(kUnowned, [&](std::int32_t id) { journal.push_back("fragment " + std::to_string(id)); });
  auto level = GameEventBus::OnPetSummonLevelChange.Add(kUnowned, [&] { journal.push_back("level"); });
  record().Currency->PetEgg = 10;
  MakeButton(10, 1.f, 100)->OnButtonClicked();
  // The record has changed by now, but listeners must not hear of it until the popup has shown.
  EXPECT_TRUE(journal.empty());
  for (int i = 0; i < 10 && SummonResultProbe::received.empty(); ++i) Step();
  ASSERT_EQ(SummonResultProbe::received.size(), 1u);
  for (int i = 0; i < 5 && journal.empty(); ++i) Step();
  std::vector<std::string> expected;
  std::int32_t total = 0;
  for (const auto& [id, count] : SummonResultProbe::received[0]) {
    expected.push_back("fragment " + std::to_string(id));
    // The record started without fragments, so the stored count equals the count handed to the
    // popup.
    EXPECT_EQ(pets().PetFragmentList->at(id), count);
    total += count;
  }
  // The level event comes last and is expected although the 10 points of this draw do not reach
  // the 100 that level 2 needs.
  expected.push_back("level");
  EXPECT_EQ(total, 10);
  EXPECT_EQ(journal, expected);
  GameEventBus::OnPetFragmentChange.Remove(fragment);
  GameEventBus::OnPetSummonLevelChange.Remove(level);
}

TEST_F(PetSummonTest, DrawSharesFollowTheRatesOverTheQualitiesThatHavePets) {
  using Q = PetQuality;
  // No Epic pet: the shares are spread over Common and Rare and Legendary by their weights.
  table->Pets = {Pet(1, Q::Common), Pet(2, Q::Rare), Pet(3, Q::Legendary)};
  // Epic's weight of 7 drops out, leaving 70 + 22 + 1 = 93 as the divisor. Common then has a share
  // of about 0.753, Rare 0.237 and Legendary 0.011.
  const PetSummonData row = SummonRow(1, 0, {{Q::Common, 70}, {Q::Rare, 22}, {Q::Epic, 7}, {Q::Legendary, 1}});
  std::map<Q, int> seen;
  const int draws = 100000;
  // The result may be dereferenced because the rate list is not empty; an empty list gives no
  // quality.
  for (int i = 0; i < draws; ++i) ++seen[*PetSummonButton::DrawQuality(*table, row)];
  EXPECT_EQ(seen[Q::Epic], 0);
  // With 100000 draws the standard error of this share is about 0.0014, so a tolerance of 0.01
  // leaves room for chance but not for a divisor of 100, which would give 0.70.
  EXPECT_NEAR(seen[Q::Common] / double(draws), 70 / 93.0, 0.01);
  EXPECT_NEAR(seen[Q::Rare] / double(draws), 22 / 93.0, 0.01);
  EXPECT_NEAR(seen[Q::Legendary] / double(draws), 1 / 93.0, 0.01);

  // The same seed draws the same pets.
  eng::Random::InitState(99);
  const auto first = PetSummonButton::DrawPets(*table, row, 50);
  eng::Random::InitState(99);
  EXPECT_EQ(PetSummonButton::DrawPets(*table, row, 50), first);
}

TEST_F(PetSummonTest, ARateListWhoseQualitiesHaveNoPetsStillDraws) {
  using Q = PetQuality;
  const PetSummonData onlyEpic = SummonRow(1, 0, {{Q::Epic, 5}, {Q::Legendary, 5}});
  EXPECT_EQ(PetSummonButton::DrawQuality(*table, onlyEpic), Q::Legendary);  // the last rate's quality
  const auto pets = PetSummonButton::DrawPets(*table, onlyEpic, 30);        // then any pet of the table
  std::int32_t n = 0;
  // Repeated pets are merged into one entry with a count, so the counts and not the entries must
  // add up to 30.
  for (const auto& [id, count] : pets) {
    EXPECT_TRUE(id >= 1 && id <= 3) << id;
    n += count;
  }
  EXPECT_EQ(n, 30);
  EXPECT_FALSE(PetSummonButton::DrawQuality(*table, SummonRow(1, 0, {})).has_value());
  // With no pet at all there is nothing to fall back on, and the draw returns an empty map instead
  // of failing.
  table->Pets.clear();
  EXPECT_TRUE(PetSummonButton::DrawPets(*table, onlyEpic, 5).empty());
}

TEST_F(PetSummonTest, TheStatusShowsEggsOrTheGemPriceAndFollowsTheEggs) {
  record().Currency->PetEgg = 3;
  PetSummonButton* button = MakeButton(10, 1.f, 1500);
  EXPECT_EQ(button->txtEggSpent->text(), "x10");
  EXPECT_EQ(button->txtEggStatus->text(), "1,500 <sprite name=\"gem\">");
  // 3 eggs plus 9 make 12, which covers the cost of 10, so the label changes from the gem price to
  // the egg count. No frame passes before it is read.
  DataManager::ChangePetEgg(9, true, false);
  EXPECT_EQ(button->txtEggStatus->text(), "12/10");
}

}  // namespace
