/*
 * Subscribes to a text's pre-render event and, when it fires, moves the four vertices of each
 * visible character. Enabling adds the handler and marks the text dirty, so that Bend runs on a
 * fresh layout; disabling and destroying remove it. hooked_ and handler_ remember which text was
 * subscribed to, so the handler is taken off that one even if m_Text has changed since.
 */
#include "ui/framework/CurvedTextByCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

eng::HermiteCurve CurvedTextByCurve::DefaultCurve() {
  eng::HermiteCurve c;
  c.keys = {{0.f, 0.f, 0.f, 0.f}, {0.25f, 0.2f, 0.f, 0.f}, {0.5f, 0.f, 0.f, 0.f}, {0.75f, -0.2f, 0.f, 0.f}, {1.f, 0.f, 0.f, 0.f}};
  return c;
}

void CurvedTextByCurve::FindText() {
  if (!m_Text) m_Text = gameObject()->GetComponent<eng::Text>();
}

void CurvedTextByCurve::Awake() { FindText(); }

void CurvedTextByCurve::OnEnable() {
  FindText();
  // A second enable must not leave two handlers, or the characters would be bent twice.
  RemoveHandler();
  eng::Text* text = m_Text.Get();
  if (!text) return;
  hooked_ = text;
  handler_ = text->OnPreRenderText.Add([this](eng::TextInfo& info) { Bend(info); });
  // Lay the text out again so the bend shows without waiting for a change of the text.
  text->SetVerticesDirty();
  text->SetLayoutDirty();
}

void CurvedTextByCurve::OnDisable() {
  RemoveHandler();
  // Straight again at the next draw.
  if (eng::Text* text = m_Text.Get()) text->SetVerticesDirty();
}

void CurvedTextByCurve::OnDestroy() { RemoveHandler(); }

void CurvedTextByCurve::RemoveHandler() {
  if (eng::Text* text = hooked_.Get()) text->OnPreRenderText.Remove(handler_);
  hooked_ = nullptr;
  handler_ = 0;
}

void CurvedTextByCurve::Bend(eng::TextInfo& info) const {
  if (info.characterCount == 0 || info.characterInfo.empty()) return;
  auto widen = [](float minX, float& maxX) {
    // A range without width would divide by zero where t is computed.
    if (eng::Mathf::Approximately(minX, maxX)) maxX = minX + 1e-4f;
  };
  float globalMin = 0.f, globalMax = 0.f;
  if (!m_PerLineNormalize && !info.lineInfo.empty()) {
    globalMin = info.lineInfo.front().lineExtentsMin.x;
    globalMax = info.lineInfo.front().lineExtentsMax.x;
    for (const eng::TextLineInfo& l : info.lineInfo) {
      globalMin = std::min(globalMin, l.lineExtentsMin.x);
      globalMax = std::max(globalMax, l.lineExtentsMax.x);
    }
    widen(globalMin, globalMax);
  }
  // The smaller of the two bounds the loop, so a count beyond the array cannot index past its end.
  const int count = std::min<int>(info.characterCount, static_cast<int>(info.characterInfo.size()));
  for (int i = 0; i < count; ++i) {
    const eng::TextCharacterInfo& c = info.characterInfo[static_cast<std::size_t>(i)];
    if (!c.isVisible || c.materialReferenceIndex < 0 || c.vertexIndex < 0) continue;
    if (c.materialReferenceIndex >= static_cast<int>(info.meshInfo.size())) continue;
    std::vector<eng::Vector3>& verts = info.meshInfo[static_cast<std::size_t>(c.materialReferenceIndex)].vertices;
    // The character owns four vertices from vertexIndex on; it is skipped when the mesh holds
    // fewer.
    if (static_cast<std::size_t>(c.vertexIndex) + 4 > verts.size()) continue;
    eng::Vector3* v = &verts[static_cast<std::size_t>(c.vertexIndex)];
    // The character turns about its horizontal middle on the baseline. The vertices are made
    // relative to that point here and moved back after the rotation.
    const float mid = (v[0].x + v[2].x) * 0.5f;
    const float base = c.baseLine;
    for (int k = 0; k < 4; ++k) {
      v[k].x -= mid;
      v[k].y -= base;
    }
    float minX = globalMin, maxX = globalMax;
    if (m_PerLineNormalize && c.lineNumber >= 0 && c.lineNumber < static_cast<int>(info.lineInfo.size())) {
      const eng::TextLineInfo& l = info.lineInfo[static_cast<std::size_t>(c.lineNumber)];
      minX = l.lineExtentsMin.x;
      maxX = l.lineExtentsMax.x;
      widen(minX, maxX);
    }
    // For a line from -100 to 100 and a character at 50, t is 0.75; the default curve gives -0.2
    // there, which an amplitude of 60 turns into an offset of -12.
    float t = (mid - minX) / (maxX - minX);
    if (m_FlipX) t = 1.f - t;
    t = std::clamp(t, 0.f, 1.f);
    const float y = m_Curve.Evaluate(t);
    // At the ends one sample is clamped, so the step gets shorter; the slope therefore divides by
    // t1 - t0 and not by twice m_DeltaT.
    const float t0 = std::clamp(t - m_DeltaT, 0.f, 1.f);
    const float t1 = std::clamp(t + m_DeltaT, 0.f, 1.f);
    const float y0 = m_Curve.Evaluate(t0);
    const float y1 = m_Curve.Evaluate(t1);
    float angle = 0.f;
    if (m_OrientToTangent) {
      const float span = std::max(1e-4f, maxX - minX);
      // Rise and run are both in text units: with a span of 200 and samples 0.02 apart the run is
      // 4. The angle is in degrees so that m_ExtraRotation can be added to it.
      angle = std::atan((y1 * m_Amplitude - y0 * m_Amplitude) / std::max(1e-4f, (t1 - t0) * span)) * 57.29578f;
    }
    const float rad = (angle + m_ExtraRotation) * 0.017453292f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float ty = base + y * m_Amplitude + m_VerticalOffset;
    for (int k = 0; k < 4; ++k) {
      const float x = v[k].x, yy = v[k].y;
      v[k].x = x * cs - yy * sn + mid;
      v[k].y = x * sn + yy * cs + ty;
    }
  }
}
