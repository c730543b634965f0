/*
 * Fills one reward cell, keeping whatever icon is already there when no sprite address is given.
 */
#include "ui/screens/shop/offers/Offer1P1Item.h"

#include "engine/text/TextFormat.h"

void Offer1P1Item::SetUpItem(std::int32_t quantity, const AssetAddress& sprite) {
  if (quantityText) quantityText->SetText(eng::TextFormat::Integer(quantity, "N0", eng::Culture::EnUS()));
  if (itemImage && sprite.IsSet()) itemImage->SetSprite(sprite.Address);
}
