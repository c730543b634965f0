/*
 * Takes clicks through ButtonBase's virtual OnButtonClicked and adds no reflected fields of its
 * own to the base's.
 */
#pragma once
// Opens the arena-pass screen.
#include "engine/reflect/FieldTable.h"
#include "ui/framework/ButtonBase.h"

class ShowArenaPassButton : public ButtonBase {
 public:
  static void Fields(eng::FieldTable<ShowArenaPassButton>& t) { t.Base<ButtonBase>(); }
  void OnButtonClicked() override;
};
