/*
 * Styles the text and icon of one popup. Awake saves the text's colour and size, SetStyle
 * overwrites them and SetDefaultStyle puts them back, so Awake has to run before the first
 * styling. A text or icon that is not set is skipped.
 */
#include "gameplay/effects/DamagePopup3D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void DamagePopup3D::Awake() {
  if (eng::TextMesh3D* t = text3D.Get()) {
    defaultColor_ = t->color();
    defaultFontSize_ = t->fontSize();
  }
}

void DamagePopup3D::SetText(std::string text) {
  if (eng::TextMesh3D* t = text3D.Get()) t->SetText(std::move(text));
}

void DamagePopup3D::SetStyle(const eng::Color& color, float fontSize, std::shared_ptr<eng::Sprite> icon,
                             float iconScale) {
  if (eng::TextMesh3D* t = text3D.Get()) {
    t->SetColor(color);
    t->SetFontSize(fontSize);
  }
  eng::SpriteRenderer* s = iconSprite.Get();
  if (s == nullptr) return;
  if (icon) {
    s->SetSprite(std::move(icon));
    s->transform()->SetLocalScale(eng::Vector3(iconScale));
    ShowIcon(true);
  } else {
    // Hides the icon an earlier style may have left showing.
    ShowIcon(false);
  }
}

void DamagePopup3D::SetDefaultStyle() {
  ShowIcon(false);
  if (eng::TextMesh3D* t = text3D.Get()) {
    // The saved colour includes its alpha, so this also undoes a fade of the text; the icon keeps
    // the alpha SetAlpha gave it.
    t->SetColor(defaultColor_);
    t->SetFontSize(defaultFontSize_);
  }
}

void DamagePopup3D::SetAlpha(float alpha) {
  if (eng::TextMesh3D* t = text3D.Get()) {
    eng::Color c = t->color();
    c.a = alpha;
    t->SetColor(c);
  }
  if (eng::SpriteRenderer* s = iconSprite.Get()) {
    eng::Color c = s->color();
    c.a = alpha;
    s->SetColor(c);
  }
}

void DamagePopup3D::ShowIcon(bool show) {
  eng::SpriteRenderer* s = iconSprite.Get();
  if (s == nullptr) return;
  // The icon may sit on the popup's own object: switch the renderer, not the object, then.
  if (s->gameObject() == gameObject())
    s->SetEnabled(show);
  else
    s->gameObject()->SetActive(show);
}
