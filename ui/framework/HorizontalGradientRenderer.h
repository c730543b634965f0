#pragma once
// Tints the graphic's vertices by their x: leftColor at the leftmost, rightColor at the
// rightmost, blended linearly between (the vertices' own colours are replaced).
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/reflect/ColorCodec.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Graphic.h"

class HorizontalGradientRenderer : public eng::Component, public eng::IMeshModifier {
 public:
  eng::Color leftColor{0.f, 0.f, 0.f, 1.f};
  eng::Color rightColor{1.f, 1.f, 1.f, 1.f};

  void ModifyMesh(eng::VertexHelper& vh) override;
  void OnEnable() override { Refresh(); }
  void OnDisable() override { Refresh(); }
  void OnValidate() override { Refresh(); }

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<HorizontalGradientRenderer>& t) { ENG_FIELD_LIST(t, leftColor, rightColor); }

 private:
  void Refresh();
};
