#pragma once
// The multiplier label of one range of the bonus strip; it grows while the arrow is over it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class ItemChooseBonus : public eng::Component {
 public:
  static constexpr float kOnScale = 1.5f;
  static constexpr float kScaleSeconds = 0.2f;

  eng::Ref<eng::RectTransform> rectTrans;
  eng::Ref<eng::Text> scaleValue;

  eng::RectTransform* RectTrans() const { return rectTrans.Get(); }
  eng::Text* ScaleValue() const { return scaleValue.Get(); }

  static void Fields(eng::FieldTable<ItemChooseBonus>& t) { ENG_FIELD_LIST(t, rectTrans, scaleValue); }
  bool WantsUpdate() const override { return false; }
  void OnDisable() override { scaleMotion.Kill(); }

  // From the present scale to 1.5 (on) or 1 (off) on every axis.
  void ScaleText(bool isOn);

  eng::Tween scaleMotion;
};
