#pragma once
// Which currencies of a price are in use, for the checks of tables that may be priced in some
// of them only.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "data/records/Price.h"

namespace PriceCurrencies {

// The currencies of `price` with an amount other than 0 that are not in `allowed`, comma
// separated in field order; empty when the price uses allowed currencies only.
inline std::string OtherThan(const Price& price, std::initializer_list<std::string_view> allowed) {
  const std::pair<std::string_view, std::int32_t> used[] = {
      {"Cash", price.Cash},     {"Gem", price.Gem}, {"Ads", price.Ads}, {"EventId", price.EventId}, {"Trophy", price.Trophy},
      {"ChallengeToken", price.ChallengeToken}, {"PetFeed", price.PetFeed}};
  std::string out;
  for (const auto& [name, amount] : used) {
    if (amount == 0) continue;
    bool ok = false;
    for (std::string_view a : allowed) ok = ok || a == name;
    if (ok) continue;
    if (!out.empty()) out += ", ";
    out += name;
  }
  return out;
}

}  // namespace PriceCurrencies
