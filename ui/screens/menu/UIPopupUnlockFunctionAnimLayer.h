#pragma once
// The unlock celebration of any menu feature: its icon and name come from the table below.
#include <string>
#include <vector>

#include "data/config/LockFunctionConfigSO.h"
#include "engine/reflect/FieldTable.h"
#include "ui/framework/LayerDataReceiver.h"
#include "ui/screens/menu/UnlockAnimLayerBase.h"

struct UnlockFunctionData {
  FunctionLock functionLock = FunctionLock::Shop;
  std::string icon;   // sprite name ("atlas/name"); empty: no icon
  std::string title;  // localisation key
  ENG_FIELDS(UnlockFunctionData, functionLock, icon, title)
};

class UIPopupUnlockFunctionAnimLayer : public UnlockAnimLayerBase,
                                       public ILayerInit<eng::Ref<eng::RectTransform>, FunctionLock> {
 public:
  std::vector<UnlockFunctionData> unlockedData;

  static void Fields(eng::FieldTable<UIPopupUnlockFunctionAnimLayer>& t) {
    t.Base<UnlockAnimLayerBase>();
    ENG_FIELD_LIST(t, unlockedData);
  }
  void InitLayer(eng::Ref<eng::RectTransform> targetPos, FunctionLock functionLock) override;
  // The first entry of the feature; an empty entry when it has none.
  UnlockFunctionData GetUnlockFunctionData(FunctionLock functionLock) const;

 protected:
  LayerType OwnLayerType() const override { return LayerType::PopupUnlockFunctionAnimLayer; }
};
