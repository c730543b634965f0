/*
 * Fills a reward cell with the full grouped amount; FormatAmount is a separate short form that
 * SetData doesn't use.
 */
#include "ui/screens/shop/offers/OfferPackItem.h"

#include <cmath>

#include "engine/text/TextFormat.h"

namespace {
std::string Scaled(std::int32_t amount, float unit, const char* suffix) {
  const float q = static_cast<float>(amount) / unit;
  // A fraction keeps at most one decimal and a whole result has none: 1500 gives "1.5k", 2000
  // gives "2k".
  if (q != std::floor(q)) return eng::TextFormat::Number(q, "0.#") + suffix;
  return eng::TextFormat::Integer(static_cast<std::int64_t>(q)) + suffix;
}
}  // namespace

void OfferPackItem::SetData(std::int32_t amount, const AssetAddress& icon, const AssetAddress& bgSprite) {
  if (amountText) amountText->SetText(eng::TextFormat::Integer(amount, "N0", eng::Culture::EnUS()));
  if (itemIcon) {
    // An icon that is unset or fails to load is cleared, while an unset background keeps the
    // current one.
    if (!icon.IsSet() || !itemIcon->SetSprite(icon.Address)) itemIcon->SetSprite(std::shared_ptr<eng::Sprite>());
  }
  if (bgImage && bgSprite.IsSet()) bgImage->SetSprite(bgSprite.Address);
}

std::string OfferPackItem::FormatAmount(std::int32_t amount) {
  if (amount >= 1000000) return Scaled(amount, 1000000.f, "M");
  if (amount >= 1000) return Scaled(amount, 1000.f, "k");
  return std::to_string(amount);
}
