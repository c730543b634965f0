/*
 * Runs the tutorial's three steps, which pass control on through the event bus instead of calling
 * each other. The first requests step 2 when its animation ends, while the two hand steps raise
 * the hand and highlights on show and put the hand away on close. Step 3 first waits for the
 * detail display, under a token that closing or destroying the step cancels.
 */
#include "ui/screens/heroes/UIHeroTutSteps.h"

#include "data/service/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/shell/GameEventBus.h"
#include "ui/screens/heroes/HighLightElementType.h"
#include "ui/screens/heroes/UIHeroInfoDisplay.h"
#include "ui/screens/heroes/UnlockFunctionAnim.h"
#include "ui/screens/menu/HeroToggle.h"

void UIHeroTut_Step1::OnShow() {
  UnlockFunctionAnim* anim = unlockFunctionAnim.Get();
  // Captures nothing, so the animation can call it later without depending on this step still
  // existing.
  auto finish = [] {
    GameEventBus::PlayHeroTutorialStep.Invoke(2);
    DataManager::SetTutorialComplete(DataManager::ShopHeroTutorialKey, {1}, true);
  };
  // Without the animation the tutorial still moves on to step 2 at once.
  if (!anim) {
    finish();
    return;
  }
  anim->SetTargetRect(HeroToggle::RectTransform, FunctionLock::HeroShop);
  anim->PlayUnlockAnim(finish);
}

void UIHeroTutHandStep::PointAt(const eng::RectTransform* target, eng::Vector3 offset) {
  if (eng::Canvas* c = handCanvas.Get()) c->SetOverrideSorting(true);
  // For step 2, a target at (500, 300) puts the hand at (418, 340). With no target the hand stays
  // where it is.
  if (eng::RectTransform* hand = handRect.Get(); hand && target) hand->SetPosition(target->position() + offset);
  if (eng::Animator* a = animator.Get()) a->SetEnabled(true);
}

void UIHeroTutHandStep::PutHandAway() {
  if (eng::Canvas* c = handCanvas.Get()) c->SetOverrideSorting(false);
  if (eng::Animator* a = animator.Get()) a->SetEnabled(false);
}

void UIHeroTut_Step2::OnShow() {
  PointAt(HeroToggle::RectTransform.Get(), {kOffsetX, kOffsetY, 0.f});
  GameEventBus::HighLightHeroToggle.Invoke(true);
}

void UIHeroTut_Step2::OnClose() {
  PutHandAway();
  GameEventBus::HighLightHeroToggle.Invoke(false);
}

void UIHeroTut_Step3::OnShow() {
  // Showing the step again cancels the wait before it, leaving one live token source.
  if (waiting_) waiting_->Cancel();
  waiting_.emplace();
  eng::StartTask(this, ShowWhenReady(waiting_->Token()));
}

eng::Task<void> UIHeroTut_Step3::ShowWhenReady(eng::CancellationToken token) {
  // The squad screen's detail display may still be on its way.
  auto ready = eng::WaitUntil([] { return UIHeroInfoDisplay::InitSuccess(); }, token);
  co_await ready;
  GameEventBus::HighLightElement.Invoke(HighLightElementType::UpgradeHeroButton, true);
  GameEventBus::HighLightHeroToggle.Invoke(true);
  PointAt(UIHeroInfoDisplay::UpgradeButtonRect().Get(), {kOffsetX, kOffsetY, 0.f});
}

void UIHeroTut_Step3::OnClose() {
  if (waiting_) waiting_->Cancel();
  waiting_.reset();
  PutHandAway();
  GameEventBus::HighLightElement.Invoke(HighLightElementType::UpgradeHeroButton, false);
}

void UIHeroTut_Step3::OnDestroy() {
  if (waiting_) waiting_->Cancel();
}
