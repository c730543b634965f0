#pragma once
// The shared tooltip: a panel with one localised text placed next to the element that asked
// for it. The next press outside that element closes it; a press inside keeps it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UITextPopup : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> mainPanel;
  eng::Ref<eng::Text> contentText;
  eng::Vector3 panelOffset{0.f};  // world offset of the panel from the owner's position
  eng::Vector3 arrowOffset{0.f};  // where the template's pointer arrow sits

  eng::Transform* CurrentOwner() const { return owner_.Get(); }
  eng::Canvas* parentCanvas() const { return parentCanvas_.Get(); }
  bool IsShown() const;

  // Shows the localised `key` beside `owner`; nothing when already shown for that owner.
  void Show(const std::string& key, eng::Transform* owner);
  void Hide();

  void Awake() override;
  void Update() override;

  static void Fields(eng::FieldTable<UITextPopup>& t) { ENG_FIELD_LIST(t, mainPanel, contentText, panelOffset, arrowOffset); }

 private:
  void Align();
  eng::Ref<eng::Transform> owner_;
  eng::Ref<eng::RectTransform> ownerRect_;
  eng::Ref<eng::Canvas> parentCanvas_;
};
