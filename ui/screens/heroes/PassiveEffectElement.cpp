/*
 * Fills one row from ready-made strings; an empty icon hides the image's object, and a later
 * non-empty one shows it again.
 */
#include "ui/screens/heroes/PassiveEffectElement.h"

#include "engine/core/GameObject.h"

void PassiveEffectElement::Init(const std::string& icon, const std::string& value, const std::string& description) {
  if (eng::Image* image = iconImg.Get()) {
    image->gameObject()->SetActive(!icon.empty());
    if (!icon.empty()) image->SetSprite(icon);
  }
  if (eng::Text* v = valueTxt.Get()) v->SetText(value);
  if (eng::Text* d = descTxt.Get()) d->SetText(description);
}
