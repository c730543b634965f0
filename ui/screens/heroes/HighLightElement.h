#pragma once
// Lifts its element above the hero tutorial's dim layer while a tutorial step (or a reward
// flight) points at elements of its type.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "ui/screens/heroes/HighLightElementType.h"

namespace eng {
class Canvas;
}

class HighLightElement : public eng::Component {
 public:
  static constexpr std::int32_t kHighLightOrder = 3000;
  // This object's canvas when left empty.
  eng::Ref<eng::Canvas> elementCanvas;
  HighLightElementType type = HighLightElementType::None;

  // "type" names the component in templates, so the field is stored as "elementType".
  static void Fields(eng::FieldTable<HighLightElement>& t) {
    ENG_FIELD_LIST(t, elementCanvas);
    t.Field("elementType", &HighLightElement::type);
  }
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void OnHighLight(HighLightElementType which, bool on);
};
