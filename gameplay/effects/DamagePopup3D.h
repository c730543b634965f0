#pragma once
// The floating damage number: a 3D text with an optional icon. The text's colour and size as
// authored are its default style, put back whenever a hit brings no style of its own.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh3D.h"

class DamagePopup3D : public eng::Component {
 public:
  eng::Ref<eng::TextMesh3D> text3D;
  eng::Ref<eng::SpriteRenderer> iconSprite;

  static void Fields(eng::FieldTable<DamagePopup3D>& t) { ENG_FIELD_LIST(t, text3D, iconSprite); }
  bool WantsUpdate() const override { return false; }
  void Awake() override;

  void SetText(std::string text);
  void SetStyle(const eng::Color& color, float fontSize, std::shared_ptr<eng::Sprite> icon, float iconScale);
  void SetDefaultStyle();
  void SetAlpha(float alpha);

  const eng::Color& defaultColor() const { return defaultColor_; }
  float defaultFontSize() const { return defaultFontSize_; }

 private:
  void ShowIcon(bool show);
  eng::Color defaultColor_ = eng::Color::white();
  float defaultFontSize_ = 0.f;
};
