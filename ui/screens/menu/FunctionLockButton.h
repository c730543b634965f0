#pragma once
// A lock lying over a navigation tab while its feature is locked: it says when the feature
// unlocks, and is judged again on every main-menu initialisation.
#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "data/config/LockFunctionConfigSO.h"
#include "engine/ui/Text.h"
#include "ui/framework/ButtonBase.h"

class FunctionLockButton : public ButtonBase {
 public:
  eng::Ref<eng::Text> lockTxt;

  static void Fields(eng::FieldTable<FunctionLockButton>& t) {
    t.Base<ButtonBase>();
    ENG_FIELD_LIST(t, lockTxt);
  }
  void Start() override;
  void OnDestroy() override;

  void CheckShowButton();
  // The new language is read from the terms; the argument is not needed.
  void SetTxt(std::string language);
  void OnButtonClicked() override;

  virtual bool IsLocked() const = 0;
  virtual std::string LockText() const = 0;

  // Where a feature opens, localised: the name of the era its lock entry names (timeline and
  // era), or "Timeline N" when the campaign has no such era; a missing entry counts timeline 0.
  // A player already in that timeline learns nothing from the timeline alone.
  static std::string OpensAt(FunctionLock feature);

 private:
  bool started_ = false;
};
