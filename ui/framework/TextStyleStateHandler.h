#pragma once
// Text styles per state (colour, font material, size, shown or not), switched from scene
// events. Not a state handle: the number must also lie below the length of the list.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ColorCodec.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Text.h"

struct TextStyleStateData {
  bool Enabled = true;
  int Index = 0;
  eng::Color Color = eng::Color::white();
  std::string Material;  // empty keeps the text's own
  float FontSize = 0.f;  // 0 or less keeps the current size
  ENG_FIELDS(TextStyleStateData, Enabled, Index, Color, Material, FontSize)
};

class TextStyleStateHandler : public eng::Component {
 public:
  eng::Ref<eng::Text> textComponent;
  std::vector<TextStyleStateData> stateDataList;

  void SetTextState(int index);
  // Authoring: the text on this object, and one state 0 taken from it.
  void Reset();

  void OnValidate() override;
  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<TextStyleStateHandler>& t) { ENG_FIELD_LIST(t, textComponent, stateDataList); }
};
