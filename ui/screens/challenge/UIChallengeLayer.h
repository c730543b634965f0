#pragma once
// The main-menu screen of the two side modes: one entry per challenge and the key shop.
// While it shows no scene camera draws behind it; closing it puts the stored placement back.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/events/UIEvent.h"
#include "ui/framework/LayerBase.h"

namespace eng {
class Button;
}
class UIChallengeItem;
class UIFunctionLockElement;

class UIChallengeLayer : public LayerBase {
 public:
  eng::Ref<UIFunctionLockElement> FunctionLockElement;
  std::vector<eng::Ref<UIChallengeItem>> UIChallengeItems;
  eng::Ref<eng::Button> btnShop;

  static void Fields(eng::FieldTable<UIChallengeLayer>& t);
  void Awake() override;
  void OnDestroy() override;

  void InitData() override;
  void ShowLayerAsync() override;
  void CloseLayerAsync(bool force) override;

 private:
  eng::UIEvent<>::Handle shopHandle_ = 0;
  eng::Ref<eng::Button> hooked_;
};
