// The shop's free gems (a claim per interval, ads in between) and free energy (ads per day),
// over a manual clock and scripted rewarded videos.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/storage/PlayerPrefs.h"
#include "framework/services/DateTimeHelper.h"
#include "engine/text/TextFormat.h"
#include "framework/shell/TextUtility.h"
#include "tests/ui/screens/shop/ScriptedAds.h"
#include "tests/ui/screens/shop/ShopCardFixture.h"
#include "ui/screens/shop/ShopFreePacks.h"

namespace {

using namespace shop_test;
using namespace std::chrono_literals;

// Adds scripted ads to the card fixture. A click on an ads button leaves its callbacks in the ads
// object, and nothing is paid until the test calls Reward().
class ShopFreePacksTest : public ShopCardFixture {
 protected:
  void SetUp() override {
    ShopCardFixture::SetUp();
    ads = std::make_shared<ScriptedAds>();
    AdMod::AdsManager::Hold(ads);
    // The gem ads counter is kept in PlayerPrefs, apart from the player record, so a fresh player
    // alone is not relied on to clear it.
    eng::PlayerPrefs::DeleteKey("AdsFreeGemCount");
  }
  void TearDown() override {
    // The scripted manager is released before the base fixture shuts the player data down.
    AdMod::AdsManager::Reset();
    ShopCardFixture::TearDown();
  }
  // Builds the item with 50 free gems every 60 minutes and, in between, two ads of 1500 gems each.
  ShopFreeGemPack* GemItem() {
    return Card<ShopFreeGemPack>("FreeGems", [&](ShopFreeGemPack& p, eng::GameObject* go) {
      auto config = std::make_shared<FreeGemConfigSO>();
      config->FreeGemAmount = 50;
      config->FreeInterval = 60;
      config->AdsGemAmount = 1500;
      config->AdsLimitPerDay = 2;
      p.configSO = config;
      p.canvasGroup = go->AddComponent<eng::CanvasGroup>().Get();
      p.freeButton = Node("Free", go)->AddComponent<eng::Button>().Get();
      p.adsButton = Node("Ads", go)->AddComponent<eng::Button>().Get();
      p.nextFreeTimeGO = Node("Countdown", go);
      p.nextFreeTimeText = Label("Text", p.nextFreeTimeGO.Get(), "");
      p.adsCountGO = Node("AdsCount", go);
      p.adsCountText = Label("Text", p.adsCountGO.Get());
      p.gemAmountText = Label("Amount", go);
    });
  }
  static int Gems() { return DataManager::PlayerData->Currency->Gem; }
  static bool Active(const eng::Ref<eng::Button>& b) { return b->gameObject()->activeSelf(); }
  // Moving the clock runs no component by itself; the step after it lets the items see the new
  // time.
  void Wait(std::chrono::minutes m) {
    clock_->Advance(m);
    Step();
  }

  std::shared_ptr<ScriptedAds> ads;
};

// Follows one full interval: claim, ads offered with a countdown, countdown paused while hidden,
// then the claim offered again.
TEST_F(ShopFreePacksTest, FreeGemsAreClaimableAgainAfterTheirIntervalWithAdsInBetween) {
  auto* item = GemItem();
  Step();
  // Never claimed: the free button and its amount, no countdown.
  EXPECT_TRUE(Active(item->freeButton));
  EXPECT_FALSE(Active(item->adsButton));
  EXPECT_FALSE(item->nextFreeTimeGO->activeSelf());
  EXPECT_EQ(item->gemAmountText->text(), "50");

  item->freeButton->onClick.Invoke();
  EXPECT_EQ(Gems(), 50);
  EXPECT_FALSE(Active(item->freeButton));
  EXPECT_TRUE(Active(item->adsButton));
  EXPECT_TRUE(item->adsButton->interactable());
  EXPECT_EQ(item->adsCountText->text(), "2") << "the full allowance";
  EXPECT_EQ(item->gemAmountText->text(), "1,500") << "what one ad gives";
  EXPECT_TRUE(item->nextFreeTimeGO->activeSelf());
  // The countdown text is written in the frame update, so a step has to pass before it can be
  // read.
  Step();
  const std::string prefix = TextUtility::GetI2("free") + ": ";
  EXPECT_EQ(item->nextFreeTimeText->text().rfind(prefix, 0), 0u) << item->nextFreeTimeText->text();

  // The shop hidden: the countdown writes nothing.
  item->canvasGroup->SetAlpha(0.f);
  item->nextFreeTimeText->SetText("kept");
  // The hidden minute still counts towards the interval; only the writing of the text stops.
  Wait(1min);
  EXPECT_EQ(item->nextFreeTimeText->text(), "kept");
  item->canvasGroup->SetAlpha(1.f);

  // This makes 1 + 58 = 59 of the 60 minutes. The next two reach 61, just past the end.
  Wait(58min);
  EXPECT_FALSE(Active(item->freeButton)) << "one minute left";
  Wait(2min);
  EXPECT_TRUE(Active(item->freeButton)) << "the countdown's end brings the free claim back";
  EXPECT_EQ(item->gemAmountText->text(), "50");
}

// The allowance of two ads belongs to the span between free claims. Using it up disables the
// button and hides the count, and neither a new day nor the return of the free button restores it.
TEST_F(ShopFreePacksTest, GemAdsAreLimitedBetweenTwoFreeClaimsNotByTheDay) {
  auto* item = GemItem();
  Step();
  item->freeButton->onClick.Invoke();
  for (int i = 0; i < 2; ++i) {
    item->adsButton->onClick.Invoke();
    ads->Reward();
  }
  EXPECT_EQ(ads->placements, (std::vector<std::string>{"ad_shop_diamon", "ad_shop_diamon"}));
  // One claim and two ads: 50 + 3000 = 3050 gems.
  EXPECT_EQ(Gems(), 50 + 2 * 1500);
  EXPECT_FALSE(item->adsButton->interactable());
  EXPECT_FALSE(item->adsCountGO->activeSelf());

  // A day later the free claim is back, but only the claim resets the ads counter.
  Wait(24 * 60min);
  ASSERT_TRUE(Active(item->freeButton));
  EXPECT_FALSE(item->adsButton->interactable()) << "whatever the date";
  item->freeButton->onClick.Invoke();
  EXPECT_TRUE(item->adsButton->interactable()) << "a free claim restores the allowance";
  EXPECT_EQ(item->adsCountText->text(), "2");
  // An ad that was not watched to its end changes nothing.
  item->adsButton->onClick.Invoke();
  // Dropping the callback stands for a video closed early. The count is still 2, which shows that
  // an ad is counted when it rewards and not when it is requested.
  ads->rewarded = nullptr;
  EXPECT_EQ(item->adsCountText->text(), "2");

  // A video that rewards after the item is gone still pays.
  const int before = Gems();
  item->adsButton->onClick.Invoke();
  // The callback now outlives the item that requested it, so the payment and the counter must not
  // depend on the item still existing.
  eng::GameObject::DestroyImmediate(item->gameObject());
  ads->Reward();
  EXPECT_EQ(Gems(), before + 1500);
  // The last claim reset the counter and the unwatched ad added nothing, so this one reward makes
  // it 1.
  EXPECT_EQ(eng::PlayerPrefs::GetInt("AdsFreeGemCount", 0), 1);
}

// Unlike the gem ads, these are counted in the player record, in AdsFreeEnergyCount, against a
// limit of two.
TEST_F(ShopFreePacksTest, FreeEnergyAdsStopAtTheDailyLimit) {
  auto* item = Card<ShopFreeEnergyPack>("FreeEnergy", [&](ShopFreeEnergyPack& p, eng::GameObject* go) {
    auto config = std::make_shared<FreeEnergyConfigSO>();
    config->AdsEnergyAmount = 5;
    config->AdsLimitPerDay = 2;
    p.configSO = config;
    p.adsButton = Node("Ads", go)->AddComponent<eng::Button>().Get();
    p.adsCountGO = Node("AdsCount", go);
    p.adsCountText = Label("Text", p.adsCountGO.Get());
    p.energyAmountText = Label("Amount", go);
  });
  Step();
  EXPECT_EQ(item->adsCountText->text(), "2");
  EXPECT_EQ(item->energyAmountText->text(), "5");
  const int energy = DataManager::PlayerData->CurrentEnergy;
  for (int i = 0; i < 2; ++i) {
    item->adsButton->onClick.Invoke();
    ads->Reward();
  }
  // The placement name depends on where the item is shown; with no shop layer up it is the
  // popup's.
  EXPECT_EQ(ads->placements.back(), "ad_popup_energy") << "no shop showing";
  EXPECT_EQ(DataManager::PlayerData->AdsFreeEnergyCount, 2);
  EXPECT_GT(DataManager::PlayerData->CurrentEnergy, energy);
  EXPECT_FALSE(item->adsButton->interactable());
  EXPECT_FALSE(item->adsCountGO->activeSelf());
  // The text is brought down to "0" even though the object holding it is hidden.
  EXPECT_EQ(item->adsCountText->text(), "0");

  // The daily reset restores the allowance at the next set-up.
  DataManager::PlayerData->AdsFreeEnergyCount = 0;
  // Changing the record does not touch the button; the set-up has to run again to read the count.
  item->SetupButtonState();
  EXPECT_TRUE(item->adsButton->interactable());
}

TEST_F(ShopFreePacksTest, AnItemWhoseTemplateNamesNoSettingsUsesTheLoadedOnes) {
  auto* item = GemItem();
  // Card() has already woken the item, but its start waits for the next step, so clearing the
  // settings here is still in time for the fallback.
  item->configSO = nullptr;  // before its start
  Step();
  ASSERT_NE(item->configSO, nullptr);
  // The pointers are compared, so the item must share the loaded settings object and not hold
  // another with equal values.
  EXPECT_EQ(item->configSO, ConfigHolder::Instance()->freeGemConfigSo);
  EXPECT_EQ(item->gemAmountText->text(), eng::TextFormat::Integer(item->configSO->FreeGemAmount, "N0"));
}

}  // namespace
