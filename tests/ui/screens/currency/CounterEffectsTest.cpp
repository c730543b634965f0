/*
 * Checks the effects around the currency counters by stepping time and reading transforms, alpha
 * and sorting order at chosen moments. The gold icon is played directly, the gem label starts from
 * the new-level event, and the frame flight starts from an action bound to a start rect. Each wait
 * falls just before or after a phase ends, so changing a duration in an effect means changing the
 * waits here.
 */
#include <gtest/gtest.h>

#include "CurrencyFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/core/ObjectActionManager.h"
#include "ui/screens/currency/GainGemStartLevelAnim.h"
#include "ui/screens/currency/GainGoldEffector.h"
#include "ui/screens/currency/RewardEffectManager.h"

namespace {

using currency_test::CurrencyFixture;
using R = RewardType;

class CounterEffectsTest : public CurrencyFixture {};

TEST_F(CounterEffectsTest, GoldBounceScalesUpAndBackAndTheShakeReturnsToRest) {
  eng::RectTransform* icon = Counter("Icon", {0, 0, 0});
  icon->SetAnchoredPosition({40, 10});
  icon->gameObject()->SetActive(false);
  auto* effect = icon->gameObject()->AddComponent<GainGoldEffector>().Get();
  effect->GoldIcon = eng::Ref<eng::RectTransform>(icon);
  icon->gameObject()->SetActive(true);
  effect->PlayAnim();
  Seconds(0.1f);
  EXPECT_GT(icon->localScale().x, 1.f);
  // With the first 0.1 this makes 0.85 seconds, past the 0.7 that the bounce takes.
  Seconds(0.75f);  // 0.2 up, 0.5 back
  EXPECT_FALSE(effect->IsAnimating());
  EXPECT_EQ(icon->localScale(), effect->DefaultScale);

  effect->ShakeIcon();
  std::vector<float> xs;
  // 36 frames are 0.6 seconds. Sampling each one catches the swing to both sides of the resting x
  // of 40, which a single reading could miss.
  for (int i = 0; i < 36; ++i) {
    Step();
    xs.push_back(icon->anchoredPosition().x);
  }
  EXPECT_LT(*std::min_element(xs.begin(), xs.end()), 40.f - 5.f);
  EXPECT_GT(*std::max_element(xs.begin(), xs.end()), 40.f + 5.f);
  EXPECT_FLOAT_EQ(icon->anchoredPosition().x, 40.f);
  EXPECT_FALSE(effect->IsAnimating());
}

class GemLabelTest : public CurrencyFixture {
 protected:
  // Builds the label inactive and wires its group, text and target before switching it on. A null
  // target leaves it without a counter to fly to.
  GainGemStartLevelAnim* Label(eng::RectTransform* target) {
    eng::RectTransform* rect = Counter("GemLabel", {0, 0, 0});
    eng::GameObject* go = rect->gameObject();
    go->SetActive(false);
    auto* group = go->AddComponent<eng::CanvasGroup>().Get();
    auto* textRect = eng::RectTransform::CreateChild("Text", rect, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* text = textRect->gameObject()->AddComponent<eng::Text>().Get();
    auto* anim = go->AddComponent<GainGemStartLevelAnim>().Get();
    anim->canvasGroup = eng::Ref<eng::CanvasGroup>(group);
    anim->gemText = eng::Ref<eng::Text>(text);
    if (target) anim->SetTarget(target);
    go->SetActive(true);
    return anim;
  }
};

TEST_F(GemLabelTest, ALevelStartRisesFliesToTheGemCounterAndThenAddsTheGems) {
  eng::RectTransform* counter = Counter("GemCounter", {500, 1700, 0});
  GainGemStartLevelAnim* anim = Label(counter);
  DataManager::PlayerData->GemStartLevel = 5;
  Wallet().Gem = 10;
  int gemEvents = 0;
  auto h = GameEventBus::OnGemChange.Add(kUnowned, [&] { ++gemEvents; });
  GameEventBus::OnNewLevel.Invoke();
  EXPECT_EQ(anim->gemText->text(), "+5");
  // The rise ends between 0.85 and 0.95 seconds, and these two waits sit on either side of that
  // moment.
  Seconds(0.85f);
  EXPECT_TRUE(anim->gemText->gameObject()->activeSelf());  // still rising
  Seconds(0.1f);
  EXPECT_FALSE(anim->gemText->gameObject()->activeSelf());  // flying
  // The gems are not credited at the level start but on arrival: still 10 during the flight, then
  // 10 + 5 = 15 with a single change event.
  EXPECT_EQ(Wallet().Gem, 10);
  Seconds(0.6f);
  EXPECT_EQ(Wallet().Gem, 15);
  EXPECT_EQ(gemEvents, 1);
  EXPECT_EQ(anim->canvasGroup->alpha(), 0.f);
  GameEventBus::OnGemChange.Remove(h);
}

TEST_F(GemLabelTest, NoStartGemsShowNothingAndWithoutACounterTheLabelFadesAndStillGrants) {
  GainGemStartLevelAnim* anim = Label(nullptr);
  DataManager::PlayerData->GemStartLevel = 0;
  GameEventBus::OnNewLevel.Invoke();
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_EQ(anim->canvasGroup->alpha(), 0.f);

  DataManager::PlayerData->GemStartLevel = 7;
  GameEventBus::OnNewLevel.Invoke();
  // The rise, then the fade that takes the place of the flight. The grant must not depend on
  // having a counter, or the player would lose the 7 gems.
  Seconds(0.95f + 0.35f);
  EXPECT_EQ(Wallet().Gem, 7);
  EXPECT_EQ(anim->canvasGroup->alpha(), 0.f);
}

TEST_F(CounterEffectsTest, AFrameClaimFliesOneIconToTheNamedEndWithItsCanvasRaised) {
  // The overlay's manager has an empty list; this scene's lists the frame flight.
  eng::Object::DestroyImmediate(RewardEffectManager::Instance()->gameObject());
  eng::RectTransform* iconTemplate = Counter("FrameIcon", {0, 0, 0});
  iconTemplate->gameObject()->SetActive(false);
  RewardFlyEffectData data;
  data.RewardType = static_cast<int>(R::Frame);
  data.iconTemplate = eng::Ref<eng::RectTransform>(iconTemplate);
  eng::GameObject* holder = eng::GameObject::Create("Effects");
  // Inactive while the list is filled, so the manager wakes with the frame record already in it.
  holder->SetActive(false);
  auto* effects = holder->AddComponent<RewardEffectManager>().Get();
  effects->RewardEffectDataList.push_back(data);
  holder->SetActive(true);
  ASSERT_EQ(RewardEffectManager::Instance(), effects);

  eng::RectTransform* start = Counter("Cell", {200, 900, 0});
  // Binding a rect under the frame kind is what asks for a flight, with that rect as its start.
  ObjectActionManager<eng::RectTransform*>::Instance().Bind(static_cast<int>(R::Frame), start);
  EXPECT_EQ(effects->transform()->childCount(), 0);  // no end rect yet: nothing flies

  eng::GameObject* profile = eng::GameObject::CreateWith<eng::RectTransform>("Profile");
  auto* canvas = profile->AddComponent<eng::Canvas>().Get();
  // An order other than the raised 900, so that the restore at the end can be seen.
  canvas->SetSortingOrder(40);
  eng::RectTransform* picture = Counter("Picture", {800, 1500, 0});
  effects->SetEndKey(R::Frame, picture);
  effects->SetCanvasParent(R::Frame, canvas);
  effects->SetEndKey(R::Gun, picture);  // a kind without a record is ignored
  EXPECT_EQ(effects->GetData(R::Gun), nullptr);

  ObjectActionManager<eng::RectTransform*>::Instance().Bind(static_cast<int>(R::Frame), start);
  ASSERT_EQ(effects->transform()->childCount(), 1);
  auto* icon = static_cast<eng::RectTransform*>(effects->transform()->GetChild(0));
  EXPECT_EQ(canvas->sortingOrder(), 900);
  EXPECT_FLOAT_EQ(icon->localScale().x, 1.2f);
  Seconds(0.4f);
  EXPECT_GT(icon->position().x, 200.f);
  // 0.85 seconds in, the icon has landed: hidden, resting on the picture, and shrunk from 1.2 to
  // 0.7.
  Seconds(0.45f);
  EXPECT_FALSE(icon->gameObject()->activeSelf());
  EXPECT_NEAR(icon->position().x, 800.f, 0.5f);
  EXPECT_NEAR(icon->localScale().x, 0.7f, 1e-3f);
  EXPECT_EQ(canvas->sortingOrder(), 900);
  // The canvas stays raised for a while after the landing and is back at its own order by 1.9
  // seconds in all.
  Seconds(1.05f);
  EXPECT_EQ(canvas->sortingOrder(), 40);
}

}  // namespace
