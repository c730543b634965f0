#pragma once
// Makes a gate's swirl pulse: one shader value tweened back and forth forever, ending with
// the object.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

class SwirlGateController : public eng::Component {
 public:
  eng::Ref<eng::Renderer> gateRenderer;
  std::string propertyName = "_SwirlStrength";
  float duration = 2.f;
  float minVal = 4.f;
  float maxVal = 6.f;
  eng::Ease easeType = eng::Ease::InOutSine;

  std::shared_ptr<eng::Material> material;
  eng::Tween pulse;

  static void Fields(eng::FieldTable<SwirlGateController>& t) {
    ENG_FIELD_LIST(t, gateRenderer, propertyName, duration, minVal, maxVal, easeType);
  }
  bool WantsUpdate() const override { return false; }
  void Start() override;
};
