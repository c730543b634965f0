#include "ui/framework/UITextPopup.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/RectUtility.h"
#include "framework/shell/TextUtility.h"

void UITextPopup::Awake() {
  if (eng::Transform* parent = transform()->parent()) parentCanvas_ = parent->gameObject()->GetComponentInParent<eng::Canvas>();
  // Hidden at start, unless this start-up comes from the first Show (a tooltip that had not
  // run yet when its screen first hid it): that show stands.
  if (!owner_.Get()) gameObject()->SetActive(false);
}

bool UITextPopup::IsShown() const { return gameObject()->activeSelf() && owner_.Get() != nullptr; }

void UITextPopup::Show(const std::string& key, eng::Transform* owner) {
  if (owner && gameObject()->activeSelf() && owner_.Get() == owner) return;
  owner_ = owner;
  ownerRect_ = dynamic_cast<eng::RectTransform*>(owner);
  if (eng::Text* text = contentText.Get()) text->SetText(TextUtility::GetI2(key));
  gameObject()->SetActive(true);
  Align();
}

void UITextPopup::Hide() {
  owner_ = nullptr;
  ownerRect_ = nullptr;
  gameObject()->SetActive(false);
}

void UITextPopup::Align() {
  eng::RectTransform* owner = ownerRect_.Get();
  eng::RectTransform* panel = mainPanel.Get();
  if (!owner || !panel) return;
  // The panel's size follows its text: lay it out now, not at the end of the frame.
  eng::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  panel->SetPosition(owner->position() + panelOffset);
}

void UITextPopup::Update() {
  if (!eng::Input::GetMouseButtonDown(0)) return;
  eng::RectTransform* owner = ownerRect_.Get();
  const eng::Vector3 p = eng::Input::mousePosition();
  const eng::Canvas* canvas = parentCanvas_.Get();
  const eng::Camera* cam = canvas ? canvas->eventCamera() : nullptr;
  if (owner && eng::RectTransformUtility::RectangleContainsScreenPoint(owner, eng::Vector2(p.x, p.y), cam)) return;
  Hide();
}
