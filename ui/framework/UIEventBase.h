#pragma once
// Base of the automatic events: popups, offers and tutorials that open by themselves when
// the main menu or a run begins. An event answers whether it may play now (CheckRequire) and
// plays (Play); the event manager chains the events that pass, each playing once the one
// before it has ended: when the layer group holding its LayerHide closes, or by its own means.
#include <cstdint>
#include <functional>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/reflect/FieldTable.h"
#include "framework/shell/GameState.h"
#include "ui/framework/LayerType.h"

class ShowLayerGroupData;

class UIEventBase : public eng::Component {
 public:
  // The layer whose closing ends the event; None: the event ends by its own means.
  LayerType LayerHide = LayerType::None;
  // The game state in which the event is a candidate.
  GameState State = GameState::None;
  // Checked and played in ascending order.
  std::int32_t Priority = 0;
  // Starts the next event of the chain; set by the manager, cleared once used.
  std::function<void()> EndEvent;
  // May only play while the main-menu layer is stacked.
  bool IsPlayRequireMainMenu = false;
  // Listening for closed layer groups.
  bool closeHookRegistered = false;

  bool WantsUpdate() const override { return false; }

  virtual eng::Task<bool> CheckRequire() = 0;
  virtual void Play() = 0;
  // Creation and destruction hooks; derived events call the base.
  void Awake() override {}
  void OnDestroy() override;

  // Plays now, or five frames after the main-menu layer is next initialised.
  void PlayWithCheckMainMenu();
  void OnMainMenuInit();
  void OnHideLayer(ShowLayerGroupData* request);
  // Next frame: starts the next event and stops listening for closed groups.
  void OnEndEvent();

  static void Fields(eng::FieldTable<UIEventBase>& t);

 private:
  eng::Task<void> PlayAfterMainMenuInit();
  eng::Task<void> EndNextFrame();
};
