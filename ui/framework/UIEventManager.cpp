/*
 * Picks the events that may play in the current game state and links them into a chain. Run
 * filters and sorts gameEvents, then awaits each CheckRequire in turn. ChainOrPlay starts or holds
 * back the first event that passes and hangs each later one on the EndEvent of the one before it;
 * PlayFirstEvent starts the one held back.
 */
#include "ui/framework/UIEventManager.h"

#include <algorithm>

#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/shell/GameStateManager.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/UIEventBase.h"

void UIEventManager::Fields(eng::FieldTable<UIEventManager>& t) { ENG_FIELD_LIST(t, gameEvents); }

eng::Task<void> UIEventManager::CheckRequireAndStart(bool isActive) { return eng::StartTask(this, Run(isActive)); }

bool UIEventManager::IsValidLayerForState(GameState state, const std::set<LayerType>& showingLayerTypes) {
  switch (state) {
    case GameState::MainMenu:
      return showingLayerTypes.count(LayerType::MainMenuLayer) != 0;
    case GameState::InGame:
      return showingLayerTypes.count(LayerType::GamePlayLayer) != 0;
    default:
      return true;
  }
}

eng::Task<void> UIEventManager::Run(bool isActive) {
  auto wait = eng::NextFrame();
  co_await wait;
  pendingEvent_ = nullptr;
  passedEvents_.clear();
  candidateEvents_.clear();
  const GameState state = GameStateManager::Current();
  LayerManager* layers = LayerManager::Existing();
  const std::set<LayerType> showing = layers ? layers->GetShowingLayerTypes() : std::set<LayerType>{};
  if (!IsValidLayerForState(state, showing)) co_return;
  for (const auto& e : gameEvents)
    if (e && e->State == state) candidateEvents_.push_back(e);
  // Priorities 5, -1, 5 become -1, 5, 5, with the two fives in their list order.
  std::stable_sort(candidateEvents_.begin(), candidateEvents_.end(),
                   [](const eng::Ref<UIEventBase>& a, const eng::Ref<UIEventBase>& b) { return a->Priority < b->Priority; });
  // Copied because another Run may clear candidateEvents_ while this loop is suspended in a check.
  const std::vector<eng::Ref<UIEventBase>> candidates = candidateEvents_;
  for (const auto& candidate : candidates) {
    if (!candidate) continue;
    bool passed = false;
    try {
      auto check = candidate->CheckRequire();
      passed = co_await check;
    } catch (const eng::OperationCanceled&) {
      // Cancellation must end the whole task; the catch-all below would take it for a failed check
      // and go on.
      throw;
    } catch (...) {
      // A failing check is skipped without a message.
      continue;
    }
    // The event may have been destroyed while its check was awaited, so the ref is tested again.
    if (!passed || !candidate) continue;
    passedEvents_.push_back(candidate);
    ChainOrPlay(candidate.Get(), isActive);
  }
}

void UIEventManager::ChainOrPlay(UIEventBase* event, bool isActive) {
  // The caller has already added this event, so size - 2 is its predecessor: for C after A and B
  // that is index 1, B.
  if (passedEvents_.size() >= 2) {
    UIEventBase* previous = passedEvents_[passedEvents_.size() - 2].Get();
    if (previous == nullptr) return;
    eng::Ref<UIEventBase> next(event);
    previous->EndEvent = [next] {
      if (UIEventBase* e = next.Get()) e->PlayWithCheckMainMenu();
    };
    return;
  }
  // In a run that is not active, a first event of priority -1 still plays now, while one of
  // priority 0 is held.
  if (isActive || event->Priority < 0) event->PlayWithCheckMainMenu();
  else pendingEvent_ = event;
}

void UIEventManager::PlayFirstEvent() { eng::StartTask(this, PlayFirstEventNextFrame()); }

eng::Task<void> UIEventManager::PlayFirstEventNextFrame() {
  auto wait = eng::NextFrame();
  co_await wait;
  if (UIEventBase* e = pendingEvent_.Get()) e->PlayWithCheckMainMenu();
}
