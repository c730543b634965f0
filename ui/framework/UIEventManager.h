#pragma once
// Runs the automatic events of a game state once its first screen is up: checks the state's
// events in priority order (ties keep the scene's order) and chains those that pass, so that
// each plays when the one before it has ended.
#include <set>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/core/MonoSingleton.h"
#include "framework/shell/GameState.h"
#include "ui/framework/LayerType.h"
#include "ui/framework/UIEventBase.h"

class UIEventManager : public MonoSingleton<UIEventManager> {
 public:
  // Every automatic event of the scene; the order breaks priority ties.
  std::vector<eng::Ref<UIEventBase>> gameEvents;

  static void Fields(eng::FieldTable<UIEventManager>& t);
  bool WantsUpdate() const override { return false; }

  // Started, not awaited, by the game states once their first screen is shown.
  eng::Task<void> CheckRequireAndStart(bool isActive);
  static bool IsValidLayerForState(GameState state, const std::set<LayerType>& showingLayerTypes);
  void ChainOrPlay(UIEventBase* event, bool isActive);
  // Next frame: plays the event held back by a run that was not active.
  void PlayFirstEvent();

  const std::vector<eng::Ref<UIEventBase>>& candidateEvents() const { return candidateEvents_; }
  const std::vector<eng::Ref<UIEventBase>>& passedEvents() const { return passedEvents_; }
  UIEventBase* pendingEvent() const { return pendingEvent_.Get(); }

 private:
  eng::Task<void> Run(bool isActive);
  eng::Task<void> PlayFirstEventNextFrame();
  std::vector<eng::Ref<UIEventBase>> candidateEvents_;
  std::vector<eng::Ref<UIEventBase>> passedEvents_;
  eng::Ref<UIEventBase> pendingEvent_;
};
