#pragma once
// One owned effect of a pet in the pet info popup: the level that unlocks it, whether it is
// unlocked, its description and value.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class UIEffectElement : public eng::Component {
 public:
  eng::Ref<eng::Text> txtLevelUnlock;
  eng::Ref<eng::GameObject> objLockIcon;
  eng::Ref<eng::GameObject> objUnlockIcon;
  eng::Ref<eng::Text> txtDescription;
  eng::Ref<eng::Text> txtValue;

  void Setup(const std::string& levelUnlock, bool isUnlocked, const std::string& description, const std::string& value) {
    if (eng::Text* t = txtLevelUnlock.Get()) t->SetText(levelUnlock);
    if (eng::Text* t = txtDescription.Get()) t->SetText(description);
    if (eng::Text* t = txtValue.Get()) t->SetText(value);
    if (eng::GameObject* o = objLockIcon.Get()) o->SetActive(!isUnlocked);
    if (eng::GameObject* o = objUnlockIcon.Get()) o->SetActive(isUnlocked);
  }
  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<UIEffectElement>& t) {
    ENG_FIELD_LIST(t, txtLevelUnlock, objLockIcon, objUnlockIcon, txtDescription, txtValue);
  }
};
