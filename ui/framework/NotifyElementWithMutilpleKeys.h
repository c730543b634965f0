#pragma once
// A badge bound to several keys: shown while any of them is on.
#include <vector>

#include "ui/framework/NotifyElementBase.h"

class NotifyElementWithMutilpleKeys : public NotifyElementBase {
 public:
  std::vector<NotifyKeyName> keyNames;

  // On shows the mark; off hides it only when no key still reads on.
  void OnNotify(bool isActive) override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Fields(eng::FieldTable<NotifyElementWithMutilpleKeys>& t) {
    t.Base<NotifyElementBase>();
    ENG_FIELD_LIST(t, keyNames);
  }

 private:
  bool AnyKeyOn() const;
};
