#pragma once
// The battle pass's unlock celebration: its icon and name are fields of their own.
#include <string>

#include "engine/reflect/FieldTable.h"
#include "ui/framework/LayerDataReceiver.h"
#include "ui/screens/menu/UnlockAnimLayerBase.h"

class UIPopupUnlockBattlePassAnimLayer : public UnlockAnimLayerBase, public ILayerInit<eng::Ref<eng::RectTransform>> {
 public:
  std::string battlePassIcon;  // sprite name ("atlas/name")
  std::string titleKey = "battle_pass_unlocked";

  static void Fields(eng::FieldTable<UIPopupUnlockBattlePassAnimLayer>& t) {
    t.Base<UnlockAnimLayerBase>();
    ENG_FIELD_LIST(t, battlePassIcon, titleKey);
  }
  void InitLayer(eng::Ref<eng::RectTransform> targetPos) override;

 protected:
  LayerType OwnLayerType() const override { return LayerType::PopupUnlockBattlePassAnimLayer; }
};
