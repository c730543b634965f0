/*
 * Drives the skip-ads floater by changing the player's count through DataManager and stepping
 * frames. The floater compares each change with the last amount it saw, which it first learns on
 * its first frame, so only a later drop starts the rise and fade.
 */
#include "ui/screens/currency/ConsumeSkipAdsAnim.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/currency/EnergyFixture.h"

namespace {

class ConsumeSkipAdsAnimTest : public energy_test::EnergyFixture {
 protected:
  ConsumeSkipAdsAnim* Make() {
    eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>("SkipAdsFloater");
    // Kept inactive until canvasGroup is set, so the component does not wake without it.
    go->SetActive(false);
    static_cast<eng::RectTransform*>(go->transform())->SetAnchoredPosition({20.f, 10.f});
    group = go->AddComponent<eng::CanvasGroup>().Get();
    auto* anim = go->AddComponent<ConsumeSkipAdsAnim>().Get();
    anim->canvasGroup = group;
    go->SetActive(true);
    return anim;
  }
  eng::CanvasGroup* group = nullptr;
};

TEST_F(ConsumeSkipAdsAnimTest, PlaysOnlyWhenAKnownCountDrops) {
  record().Currency->SkipAds = 3;
  ConsumeSkipAdsAnim* anim = Make();
  EXPECT_EQ(group->alpha(), 0.f);  // hidden from the start
  DataManager::ChangeSkipAds(-1, true, false);  // before its first frame the count is unknown
  EXPECT_FALSE(anim->IsPlaying());
  Step();
  // The first frame took the count as it stood, 3 - 1 = 2, without playing for the earlier drop.
  EXPECT_EQ(anim->lastSkipAdsAmount, 2);
  DataManager::ChangeSkipAds(2, true, false);  // a gain plays nothing
  EXPECT_FALSE(anim->IsPlaying());
  DataManager::ChangeSkipAds(-1, true, false);
  EXPECT_TRUE(anim->IsPlaying());
  EXPECT_EQ(group->alpha(), 1.f);
  // The rise, then the fade: the floater ends hidden.
  Step(static_cast<int>((anim->flyUpDuration + anim->fadeOutDuration) * 60.f) + 4);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_EQ(group->alpha(), 0.f);
  DataManager::ChangeSkipAds(-1, true, false);
  // Stopping in mid-flight hides the floater at once, with no fade.
  anim->StopAnim();
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_EQ(group->alpha(), 0.f);
}

}  // namespace
