#pragma once
// A sprite drawn in its rect: simple, sliced (nine-slice) or filled (horizontal, vertical,
// radial 90/180/360) with an amount, optionally keeping the sprite's aspect. Without a
// sprite it draws the rect in its colour. Its natural size (for layout) is the sprite's:
// native size for simple and filled images, the borders for sliced ones.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/sprite/ImageMesh.h"
#include "engine/ui/sprite/Sprite.h"

namespace eng {

class Image : public Graphic, public ILayoutElement {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  // By library name ("atlas/sprite" or "sprite"); false (sprite unchanged) when unknown.
  bool SetSprite(const std::string& name);
  // The texture drawn: the sprite's, or null for a plain white rect.
  const TextureData* texture() const { return sprite_ ? sprite_->texture().get() : nullptr; }

  ImageType type() const { return settings_.type; }
  void SetType(ImageType t);
  bool preserveAspect() const { return settings_.preserveAspect; }
  void SetPreserveAspect(bool on);
  bool fillCenter() const { return settings_.fillCenter; }
  void SetFillCenter(bool on);
  FillMethod fillMethod() const { return settings_.fillMethod; }
  void SetFillMethod(FillMethod m);
  float fillAmount() const { return settings_.fillAmount; }
  void SetFillAmount(float amount);  // clamped to [0, 1]
  bool fillClockwise() const { return settings_.fillClockwise; }
  void SetFillClockwise(bool on);
  int fillOrigin() const { return settings_.fillOrigin; }
  void SetFillOrigin(int origin);
  float pixelsPerUnitMultiplier() const { return settings_.pixelsPerUnitMultiplier; }
  void SetPixelsPerUnitMultiplier(float m);

  // The rect takes the sprite's native size (at 100 reference pixels per unit).
  void SetNativeSize() override;

  float minWidth() const override { return 0.f; }
  float minHeight() const override { return 0.f; }
  float preferredWidth() const override;
  float preferredHeight() const override;

  static void Fields(FieldTable<Image>& t);

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  void Changed(bool layout);
  template <typename V>
  void Set(V& field, V value, bool layout);
  std::shared_ptr<Sprite> sprite_;
  ImageMeshSettings settings_;
  std::vector<ImageQuad> quads_;
};

}  // namespace eng
