/*
 * Holds the single key whose on and off calls show or hide the mark.
 */
#pragma once
// A badge bound to one key.
#include "ui/framework/NotifyElementBase.h"

class NotifyElement : public NotifyElementBase {
 public:
  // None registers nothing and leaves the mark hidden from Start on.
  NotifyKeyName keyName = NotifyKeyName::None;

  void OnNotify(bool isActive) override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Fields(eng::FieldTable<NotifyElement>& t) {
    t.Base<NotifyElementBase>();
    ENG_FIELD_LIST(t, keyName);
  }
};
