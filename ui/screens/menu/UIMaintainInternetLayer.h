#pragma once
// The no-internet sign over the main menu or a run: follows the device's reachability every
// 2 s of game time and each time the overlay is enabled.
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "ui/framework/LayerBase.h"

namespace eng {
class GameObject;
}
class RectTransformStateHandle;

class UIMaintainInternetLayer : public LayerBase {
 public:
  // The same period as the main-thread dispatcher's tick.
  static constexpr float kUpdatePeriod = 2.f;

  eng::Ref<eng::GameObject> noInternetGO;
  // State 0 places the sign for a run, state 1 for the main menu.
  eng::Ref<RectTransformStateHandle> noInternetGOStateHandle;

  static void Fields(eng::FieldTable<UIMaintainInternetLayer>& t);
  bool WantsUpdate() const override { return false; }
  void Start() override;
  void OnEnable() override { OnUpdate(); }

  using LayerBase::InitData;
  void InitData() override;
  void OnUpdate();

 private:
  eng::Task<void> UpdateRoutine();
};
