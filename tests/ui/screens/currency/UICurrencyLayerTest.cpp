/*
 * Loads the currency bar from its asset and checks which entries it shows, where they sit and how
 * their amounts change. A test sets level, game state and wallet first, then calls InitData, which
 * filters the entries and writes the amounts directly. Later changes go through the wallet and
 * then a GameEventBus event; these events carry no amount, so that order matters. Time is then
 * moved on to watch the slide, count and shake. The last test checks that long numbers fit their
 * boxes.
 */
#include "ui/screens/currency/UICurrencyLayer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "CurrencyFixture.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/shell/GameStateManager.h"
#include "ui/framework/RectTransformStateHandle.h"

namespace {

using currency_test::CurrencyFixture;
using R = RewardType;

class CurrencyBarTest : public CurrencyFixture {
 protected:
  // Created on first use, so a test can prepare wallet and state beforehand. After the bar is
  // destroyed the Ref is false, and another call would build a new bar; the test that destroys it
  // therefore stops using Bar() from there on.
  UICurrencyLayer* Bar() {
    if (!bar_) {
      eng::GameObject* go = FromAsset("ui/layers/CurrencyLayer");
      go->SetActive(true);
      bar_ = eng::Ref<UICurrencyLayer>(go->GetComponent<UICurrencyLayer>());
    }
    return bar_.Get();
  }
  void SetLevel(int timeline, int era) {
    DataManager::PlayerData->LevelSaveData->TimeLineIdDisplay = timeline;
    DataManager::PlayerData->LevelSaveData->EraId = era;
  }
  void SetState(GameState s) { GameStateManager::Instance()->CurrentGameState = s; }
  eng::RectTransform* EntryRect(R type) {
    return static_cast<eng::RectTransform*>(Bar()->GetItem(type)->StateHandle->transform());
  }
  std::string Text(R type) { return Bar()->GetItem(type)->Text->text(); }
  // std::stoi stops at the first character that is not a digit, so "2,033" would read as 2 if the
  // commas stayed. Shortened texts such as "12.34K" are not suited to it.
  static int Number(std::string s) {
    std::erase(s, ',');
    return std::stoi(s);
  }
  // The shake moves the icon sideways inside its entry, so this x differs from its resting value
  // while the shake runs.
  float IconX(R type) { return static_cast<eng::RectTransform*>(Bar()->GetItem(type)->Icon->transform())->anchoredPosition().x; }
  // Shown entries with their slots, in list order.
  std::string Layout() {
    // Hidden entries are skipped, positions are rounded to whole units, and a space follows each
    // entry, the last included. That is why the expected strings end in a space.
    std::string out;
    for (CurrencyUIItem& item : Bar()->currencyItems) {
      if (!item.Shown()->activeSelf()) continue;
      const eng::Vector2 p = static_cast<eng::RectTransform*>(item.StateHandle->transform())->anchoredPosition();
      out += std::string(eng::EnumName(item.CurrencyType)) + "(" + std::to_string(int(std::lround(p.x))) + "," +
             std::to_string(int(std::lround(p.y))) + ") ";
    }
    return out;
  }
  eng::Ref<UICurrencyLayer> bar_;
};

TEST_F(CurrencyBarTest, EntriesFilteredByDataAndLocksFillTheirColumnsInListOrder) {
  // An empty list asks for every kind, and the order of the request has no effect. Kinds that are
  // locked at the given level, or SkipAds at 0, take no slot and later ones move up: PetFeed is at
  // (390,-195) in the third case, but at (390,-310) once SkipAds and ChallengeToken stand before
  // it.
  const struct {
    int timeline, era, skipAds;
    std::vector<R> shown;
    int column0Slots;
    const char* layout;
  } cases[] = {
      {5, 1, 0, {R::Cash, R::Gem, R::SkipAds}, 4, "Cash(-390,-80) Gem(-130,-80) "},
      {5, 1, 2, {R::SkipAds, R::Gem, R::Cash}, 4, "Cash(-390,-80) Gem(-130,-80) SkipAds(390,-195) "},
      {1, 2, 0, {}, 4, "Cash(-390,-80) Gem(-130,-80) PetFeed(390,-195) PetEgg(130,-195) "},
      {1, 1, 0, {R::Cash, R::Gem, R::Trophy}, 4, "Cash(-390,-80) "},
      {5, 1, 1, {}, 4,
       "Cash(-390,-80) Gem(-130,-80) Trophy(130,-80) BPKey(390,-80) SkipAds(390,-195) ChallengeToken(130,-195) "
       "PetFeed(390,-310) PetEgg(130,-310) "},
      // A column out of slots puts the rest at (0, 0).
      {5, 1, 0, {R::Cash, R::Gem, R::Trophy}, 2, "Cash(-390,-80) Gem(-130,-80) Trophy(0,0) "},
  };
  // All cases run on the same bar, so each InitData must also undo what the case before it had
  // shown and placed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    SetLevel(c.timeline, c.era);
    Wallet().SkipAds = c.skipAds;
    Bar()->columns[0].Slots.resize(static_cast<std::size_t>(c.column0Slots), eng::Vector2(0.f));
    // resize can cut the column to two slots, but growing it again would add slots at (0, 0).
    // Cases with four slots therefore write the positions anew and depend on no earlier case.
    if (c.column0Slots == 4) Bar()->columns[0].Slots = {{-390, -80}, {-130, -80}, {130, -80}, {390, -80}};
    Bar()->InitData(UICurrencyData{c.shown});
    // Lets the slide finish; before that, Layout would read positions on the way.
    Seconds(0.4f);
    EXPECT_EQ(Layout(), c.layout);
  }
}

TEST_F(CurrencyBarTest, AGrantedSkipAdTicketShowsItsEntryAndItSlidesIntoItsSlot) {
  SetState(GameState::InGame);
  Bar()->InitData(UICurrencyData{{R::Cash, R::Gem, R::SkipAds}});
  Seconds(0.4f);
  EXPECT_FALSE(Bar()->GetItem(R::SkipAds)->Shown()->activeSelf());
  Wallet().SkipAds = 1;
  GameEventBus::OnSkipAdsChange.Invoke();
  EXPECT_TRUE(Bar()->GetItem(R::SkipAds)->Shown()->activeSelf());
  // Read before any frame has passed: the event itself must activate the entry and start its
  // slide. When the amount falls back to 0 below, the entry is gone just as promptly.
  EXPECT_TRUE(Bar()->GetItem(R::SkipAds)->StateHandle->IsAnimating());
  Seconds(0.4f);
  EXPECT_EQ(Layout(), "Cash(-390,-80) Gem(-130,-80) SkipAds(390,-195) ");
  EXPECT_EQ(Text(R::SkipAds), "1");
  Wallet().SkipAds = 0;
  GameEventBus::OnSkipAdsChange.Invoke();
  EXPECT_EQ(Layout(), "Cash(-390,-80) Gem(-130,-80) ");
}

TEST_F(CurrencyBarTest, GrowingGemsPauseInTheMainMenuShakeAndCountUp) {
  SetState(GameState::MainMenu);
  Wallet().Gem = 900;
  Bar()->InitData(UICurrencyData{});
  // Noted before the amount grows, as the reference for both the pause and the return after the
  // shake.
  const float rest = IconX(R::Gem);
  EXPECT_EQ(Text(R::Gem), "900");
  Wallet().Gem = 1500;
  GameEventBus::OnGemChange.Invoke();
  // The main menu holds the change back for a while: nothing has moved at 0.45 s, text and icon
  // are both in motion at 0.75 s, and all is settled at 1.15 s.
  Seconds(0.45f);
  EXPECT_EQ(Text(R::Gem), "900");
  EXPECT_FLOAT_EQ(IconX(R::Gem), rest);
  Seconds(0.3f);  // counting, and the icon swings
  EXPECT_NE(Text(R::Gem), "900");
  EXPECT_NE(Text(R::Gem), "1,500");
  EXPECT_NE(IconX(R::Gem), rest);
  Seconds(0.4f);
  EXPECT_EQ(Text(R::Gem), "1,500");
  EXPECT_FLOAT_EQ(IconX(R::Gem), rest);
  // Finished shakes must leave the list, and the icon must be exactly back at rest, or repeated
  // gains would push it further and further aside.
  EXPECT_TRUE(Bar()->GetItem(R::Gem)->ShakeHandles.empty());
  EXPECT_EQ(Bar()->GetItem(R::Gem)->LastAmount, 1500);
}

TEST_F(CurrencyBarTest, FallingAmountsCountDownWithoutAShakeAndOverlappingCountsRestartFromTheShownTarget) {
  SetState(GameState::InGame);
  Wallet().Cash = 1500;
  Bar()->InitData(UICurrencyData{});
  const float rest = IconX(R::Cash);
  Wallet().Cash = 1200;
  GameEventBus::OnCashChange.Invoke();
  // Looks at every frame, since a short shake could start and end between two distant samples.
  for (int i = 0; i < 20; ++i) {
    Step();
    EXPECT_FLOAT_EQ(IconX(R::Cash), rest);
  }
  Seconds(0.3f);
  EXPECT_EQ(Text(R::Cash), "1,200");

  Wallet().Cash = 2000;
  GameEventBus::OnCashChange.Invoke();
  Seconds(0.1f);
  Wallet().Cash = 3000;
  // LastAmount takes the new target when a count starts, not when it ends. The second count
  // therefore begins at 2000, though the first was cut off after 0.1 s.
  GameEventBus::OnCashChange.Invoke();  // the running count stops; the next starts from 2000
  Step();
  const int shown = Number(Text(R::Cash));
  EXPECT_GE(shown, 2000);  // not from the ~1,360 the stopped count had reached
  // One frame into the count from 2000 to 3000, less than a tenth of the way may have been
  // covered.
  EXPECT_LT(shown, 2100);
  Seconds(0.5f);
  EXPECT_EQ(Text(R::Cash), "3,000");
}

TEST_F(CurrencyBarTest, PetFeedWaitsForTheSquadScreenAndTheIconQueriesFollowTheBar) {
  SetState(GameState::InGame);
  Wallet().PetFeed = 4;
  Bar()->InitData(UICurrencyData{});
  Wallet().PetFeed = 40;
  GameEventBus::OnPetFeedChange.Invoke();
  // Long enough for a count to have finished, so the unchanged "4" shows that the event was
  // ignored and not merely delayed. InitData then writes 40 at once.
  Seconds(0.6f);
  EXPECT_EQ(Text(R::PetFeed), "4");
  Bar()->InitData(UICurrencyData{});
  EXPECT_EQ(Text(R::PetFeed), "40");

  EXPECT_EQ(GameEventBus::GetBPKeyPosition.Ask(), Bar()->GetItem(R::BPKey)->Icon->transform());
  EXPECT_EQ(GameEventBus::GetChallengeTokenPosition.Ask(), Bar()->GetItem(R::ChallengeToken)->Icon->transform());
  eng::Object::DestroyImmediate(Bar()->gameObject());
  // The destroyed bar must have withdrawn its answers to the position queries and its event
  // handlers, or the calls here would reach a dead object.
  EXPECT_EQ(GameEventBus::GetBPKeyPosition.Ask(), nullptr);
  GameEventBus::OnGemChange.Invoke();  // a dead bar hears nothing
}

TEST_F(CurrencyBarTest, CountsUpToSevenDigitsStayOnOneLineInsideTheirBoxes) {
  SetLevel(5, 1);
  struct Count {
    std::int32_t amount;
    const char* shown;
  };
  // Up to 9,999 the number is written out with commas. Above that it is divided by 1,000 or
  // 1,000,000 and rounded to two decimals without trailing zeros: 123,456 gives 123.46K, and
  // 99,999 gives 99.999, which rounds to 100K.
  const Count counts[] = {{7, "7"},           {1234, "1,234"},       {9999, "9,999"},     {12340, "12.34K"},
                          {99999, "100K"},    {123456, "123.46K"},   {888888, "888.89K"}, {1234567, "1.23M"},
                          {9999999, "10M"}};
  for (const Count& c : counts) {
    Wallet().Cash = Wallet().Gem = Wallet().Trophy = Wallet().BPKey = Wallet().SkipAds = Wallet().ChallengeToken =
        Wallet().PetFeed = c.amount;
    Bar()->InitData(UICurrencyData{});
    // One frame lets the text be laid out, so textInfo describes the new amount.
    Step();
    for (CurrencyUIItem& item : Bar()->currencyItems) {
      // PetEgg is left out because its amount is not among those set above.
      if (!item.Text || item.CurrencyType == R::PetEgg) continue;
      SCOPED_TRACE(std::string(eng::EnumName(item.CurrencyType)) + " " + c.shown);
      EXPECT_EQ(item.Text->text(), c.shown);
      const eng::TextInfo& info = item.Text->textInfo();
      EXPECT_EQ(info.lineCount, 1);
      EXPECT_FALSE(info.isOverflowing);
      EXPECT_FALSE(info.isTruncated);
      // Long counts may shrink to fit, but not below the smallest size set on the text.
      EXPECT_GE(info.pointSize, item.Text->fontSizeMin());
      if (c.amount < 100) {
        EXPECT_FLOAT_EQ(info.pointSize, item.Text->fontSize()) << "a short count keeps the full size";
      }
      // Clear of the icon and of the add button beside it.
      auto box = [](eng::Component* c) {
        // Takes the smallest and largest x of the four world corners, so the order of the corners
        // does not matter. World space makes boxes under different parents comparable.
        const auto corners = static_cast<const eng::RectTransform*>(c->transform())->GetWorldCorners();
        float lo = corners[0].x, hi = corners[0].x;
        for (const auto& p : corners) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
        return std::pair(lo, hi);
      };
      // Measures the text's rectangle, not its glyphs; together with the overflow checks above
      // this keeps the digits off the icon. One unit of slack absorbs rounding.
      const auto text = box(item.Text.Get());
      EXPECT_GE(text.first, box(item.Icon.Get()).second - 1.f);
      if (item.MoreButton) {
        EXPECT_LE(text.second, box(item.MoreButton.Get()).first + 1.f);
      }
    }
  }
}

}  // namespace
