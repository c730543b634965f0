/*
 * Passes the wheel's highlight and background changes on to the slot's two images; an image that
 * is not assigned is skipped, and a missing border reads as not shown.
 */
#include "ui/screens/menu/HeroSpinWheelItem.h"

#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Image.h"

void HeroSpinWheelItem::Fields(eng::FieldTable<HeroSpinWheelItem>& t) { ENG_FIELD_LIST(t, selectionBorder, heroBackground); }

void HeroSpinWheelItem::EnableSelectionBorder(bool on) {
  if (selectionBorder) selectionBorder->SetEnabled(on);
}

bool HeroSpinWheelItem::SelectionBorderShown() const { return selectionBorder && selectionBorder->enabled(); }

void HeroSpinWheelItem::SetHeroBackground(const std::string& sprite) {
  if (heroBackground) heroBackground->SetSprite(sprite);
}
