#pragma once
// Text in the world (gate values, health numbers, damage numbers): laid out with the UI's text
// engine on its glyph atlas, drawn as a mesh on the object. `fontSize` is in points; ten
// points make one world unit of em height. Glyphs of each face and inline sprites
// (<sprite name=...>) draw as one submesh per texture. A billboard turns to face the camera.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/text/TextInfo.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/text/TextSettings.h"

namespace eng {

class TextMesh3D : public Renderer {
 public:
  TextMesh3D();
  const std::string& text() const { return text_; }
  void SetText(std::string t);
  const Color& color() const { return settings_.color; }
  void SetColor(const Color& c);
  float fontSize() const { return settings_.fontSize; }
  void SetFontSize(float points);
  void SetAlignment(HorizontalAlignment h, VerticalAlignment v);
  bool billboard = false;
  // Points per world unit of em height.
  static constexpr float kPointsPerUnit = 10.f;

  // The laid-out glyphs (refreshed on demand).
  const TextInfo& textInfo();
  const Mesh* MeshForCamera(const Camera& camera, Matrix4x4& model) const override;
  Bounds localBounds() const override;

 private:
  void Refresh() const;
  std::string text_;
  TextSettings settings_;
  mutable TextLayout layout_;
  mutable TextInfo info_;
  mutable bool dirty_ = true;
  mutable std::vector<std::shared_ptr<Texture2D>> slotTextures_;  // the texture of each submesh
};

}  // namespace eng
