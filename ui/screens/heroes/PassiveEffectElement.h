#pragma once
// A row of the pet stats popup: an effect's icon, its summed value and its description; and
// the title above a group of such rows.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PassiveEffectElement : public eng::Component {
 public:
  eng::Ref<eng::Image> iconImg;
  eng::Ref<eng::Text> valueTxt;
  eng::Ref<eng::Text> descTxt;

  // The icon shows only when there is one.
  void Init(const std::string& icon, const std::string& value, const std::string& description);
  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<PassiveEffectElement>& t) { ENG_FIELD_LIST(t, iconImg, valueTxt, descTxt); }
};

class PassiveEffectTitle : public eng::Component {
 public:
  eng::Ref<eng::Text> titleTxt;
  void Init(const std::string& title) {
    if (eng::Text* t = titleTxt.Get()) t->SetText(title);
  }
  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<PassiveEffectTitle>& t) { ENG_FIELD_LIST(t, titleTxt); }
};
