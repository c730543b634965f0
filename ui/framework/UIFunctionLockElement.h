#pragma once
// On a screen whose content belongs to a feature that opens with campaign progress: shows the
// content once the feature is open, otherwise a lock overlay saying where it opens.
#include <string>

#include "data/config/LockFunctionConfigSO.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

class UIFunctionLockElement : public eng::Component {
 public:
  FunctionLock functionLock = FunctionLock::Shop;
  eng::Ref<eng::CanvasGroup> panelCanvasGroup;
  std::string keyFunctionName;  // localisation key of the feature's name
  eng::Ref<eng::CanvasGroup> lockCanvasGroup;
  eng::Ref<eng::Text> lockText;

  // Called by the hosting screens when they refresh.
  void UpdateLock();

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<UIFunctionLockElement>& t) {
    ENG_FIELD_LIST(t, functionLock, panelCanvasGroup, keyFunctionName, lockCanvasGroup, lockText);
  }
};
