/*
 * Adds only a click override to ButtonBase, whose reflected fields it reuses.
 */
#pragma once
// Opens the remove-ads offer.
#include "ui/framework/ButtonBase.h"

class ShowRemoveAdsButton : public ButtonBase {
 public:
  void OnButtonClicked() override;
  static void Fields(eng::FieldTable<ShowRemoveAdsButton>& t) { t.Base<ButtonBase>(); }
};
