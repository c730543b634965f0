#pragma once
// Bends a text's characters along a curve: each character keeps its shape, is lifted by the
// curve at its position along the line (or along the widest line) and, optionally, turned to
// follow the curve's slope. Works on the laid-out text just before it is drawn.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/HermiteCurve.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Text.h"

class CurvedTextByCurve : public eng::Component {
 public:
  eng::Ref<eng::Text> m_Text;  // this object's text when empty
  eng::HermiteCurve m_Curve = DefaultCurve();
  float m_Amplitude = 60.f;  // text units per curve unit
  float m_VerticalOffset = 0.f;
  bool m_PerLineNormalize = true;  // each line spans the whole curve
  bool m_FlipX = false;
  bool m_OrientToTangent = true;
  float m_ExtraRotation = 0.f;  // degrees
  float m_DeltaT = 0.01f;       // half the step of the slope

  // One wave: (0, 0), (0.25, 0.2), (0.5, 0), (0.75, -0.2), (1, 0), flat at every key.
  static eng::HermiteCurve DefaultCurve();
  // Bends the laid-out characters in place.
  void Bend(eng::TextInfo& info) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<CurvedTextByCurve>& t) {
    ENG_FIELD_LIST(t, m_Text, m_Curve, m_Amplitude, m_VerticalOffset, m_PerLineNormalize, m_FlipX, m_OrientToTangent,
                   m_ExtraRotation, m_DeltaT);
  }

 private:
  void FindText();
  void RemoveHandler();
  eng::Ref<eng::Text> hooked_;
  eng::Event<eng::TextInfo&>::Id handler_ = 0;
};
