/*
 * Builds and rearranges UI elements and gives them class names and pictures. CreateChild makes the
 * element, stretches it and passes it through AddClass, which returns it for chaining. No state is
 * kept here; the changes are made on the elements passed in or created.
 */
#include "framework/core/UiElementExtensions.h"

#include "engine/ui/Image.h"
#include "engine/ui/sprite/Sprite.h"

eng::RectTransform* UiElementExtensions::CreateChild(eng::RectTransform* parent, Classes classes) {
  eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>("Element", parent);
  auto* rect = static_cast<eng::RectTransform*>(go->transform());
  // Anchors on the parent's corners with a zero size delta make the element follow the parent's
  // size.
  rect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  rect->SetSizeDelta({0.f, 0.f});
  return AddClass(rect, classes);
}

eng::RectTransform* UiElementExtensions::AddTo(eng::RectTransform* child, eng::RectTransform* parent) {
  child->SetParent(parent, false);
  child->SetAsLastSibling();
  return child;
}

void UiElementExtensions::RemoveFrom(eng::RectTransform* child, eng::RectTransform* parent) {
  // Keeps an element that has since moved to another parent where it is.
  if (child->parent() != parent) return;
  child->SetParent(nullptr, false);
}

eng::RectTransform* UiElementExtensions::AddClass(eng::RectTransform* element, Classes classes) {
  for (const auto& c : classes) element->AddToClassList(c);
  return element;
}

void UiElementExtensions::RemoveClass(eng::RectTransform* element, Classes classes) {
  for (const auto& c : classes)
    if (!c.empty()) element->RemoveFromClassList(c);
}

void UiElementExtensions::SetImageFromSprite(eng::RectTransform* container, const std::shared_ptr<eng::Sprite>& sprite) {
  // Returns before an Image is added, so the container keeps the picture it had.
  if (!sprite || !sprite->texture()) return;
  const auto& texture = sprite->texture();
  eng::Image* image = container->gameObject()->GetComponent<eng::Image>();
  if (image == nullptr) image = container->gameObject()->AddComponent<eng::Image>();
  // Covers the full texture, so a sprite cut from a sheet shows the whole sheet. The given sprite
  // is left unchanged.
  const eng::Rect whole(0.f, 0.f, static_cast<float>(texture->width), static_cast<float>(texture->height));
  image->SetSprite(std::make_shared<eng::Sprite>(sprite->name(), texture, whole));
}
