// The price texts shop cards show.
#include <cfenv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/text/TextFormat.h"
#include "ui/screens/PurchaseManager.h"

namespace sdk = eng::sdk;

namespace {

// Unicode decimal digits (the general category Nd) of the scripts store price texts use.
bool IsDigit(char32_t c) {
  // Each range of ten digits is stored by its zero alone, because the ten code points are
  // contiguous: 0x665 matches the entry 0x660, since it is at most 0x669. Digits of a script that
  // is not in the table stay in the price format as plain text.
  static constexpr char32_t kZeros[] = {0x30,   0x660,  0x6F0,  0x7C0,  0x966,  0x9E6,  0xA66,  0xAE6,  0xB66,
                                        0xBE6,  0xC66,  0xCE6,  0xD66,  0xDE6,  0xE50,  0xED0,  0xF20,  0x1040,
                                        0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50, 0x1BB0,
                                        0x1C40, 0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xAA50, 0xFF10};
  for (char32_t zero : kZeros)
    if (c >= zero && c <= zero + 9) return true;
  return false;
}

// Unicode white space, as a regular expression's \s takes it.
bool IsSpace(char32_t c) {
  // The no-break spaces 0xA0 and 0x202F have to count, as some locales group digits with them;
  // otherwise one number would split into several runs.
  if (c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680) return true;
  if (c >= 0x2000 && c <= 0x200A) return true;
  return c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The next code point of UTF-8 text and its length in bytes; a malformed byte reads as itself.
std::pair<char32_t, std::size_t> NextCodePoint(const std::string& s, std::size_t i) {
  // Read as unsigned: with a signed char, any byte from 0x80 up would be negative and pass the
  // ASCII test below.
  const auto b = static_cast<unsigned char>(s[i]);
  // The bounds test comes before the read, so a sequence cut off at the end of the text falls
  // through to the single-byte return. Example: E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC,
  // length 3.
  auto cont = [&](std::size_t k) { return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80; };
  auto at = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F); };
  if (b < 0x80) return {b, 1};
  if ((b & 0xE0) == 0xC0 && cont(1)) return {(static_cast<char32_t>(b & 0x1F) << 6) | at(1), 2};
  if ((b & 0xF0) == 0xE0 && cont(1) && cont(2)) return {(static_cast<char32_t>(b & 0x0F) << 12) | (at(1) << 6) | at(2), 3};
  if ((b & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3))
    return {(static_cast<char32_t>(b & 0x07) << 18) | (at(1) << 12) | (at(2) << 6) | at(3), 4};
  // The length is never 0, which keeps the loop in PriceFormatOf moving.
  return {b, 1};
}

// The price before the discount: the sale rate undone, else the fake pre-sale factor applied.
float UndoDiscount(const IAPProduct& p, float price) {
  // The rate is a percentage and wins over the multiplier. At 20, a price of 4.99 becomes 499 / 80
  // = 6.2375, rounded to 6.24. The rate has to be below 100 for the divisor to stay positive.
  if (p.SaleRate > 0.f) return PurchaseManager::RoundPrice(price * 100.f / (100.f - p.SaleRate));
  if (p.FakePriceMultiplier > 1.f) return PurchaseManager::RoundPrice(price * p.FakePriceMultiplier);
  return PurchaseManager::RoundPrice(price);
}

std::string DollarText(float value) { return eng::TextFormat::Number(value) + "$"; }

}  // namespace

// Exact halves go to the even cent: 0.125 scales to 12.5 and gives 0.12, while 0.375 scales to
// 37.5 and gives 0.38.
float PurchaseManager::RoundPrice(float value) {
  // The float's exact value, scaled in double (exact for prices), rounded to nearest-even.
  const int mode = std::fegetround();
  // nearbyint follows the thread's current rounding mode, so the mode is set for this one call and
  // then put back for other code.
  std::fesetround(FE_TONEAREST);
  const double scaled = std::nearbyint(static_cast<double>(value) * 100.0);
  std::fesetround(mode);
  return static_cast<float>(scaled / 100.0);
}

// Each unbroken run of digits, spaces, dots and commas becomes one {0}: "$1,234.50" gives "${0}",
// and "1.234,50 €" gives "{0}€", its space swallowed by the run.
std::string PurchaseManager::PriceFormatOf(const std::string& localizedPrice) {
  std::string out;
  bool inRun = false;
  for (std::size_t i = 0; i < localizedPrice.size();) {
    const auto [c, length] = NextCodePoint(localizedPrice, i);
    if (IsDigit(c) || IsSpace(c) || c == U'.' || c == U',') {
      if (!inRun) out += "{0}";
      inRun = true;
    } else {
      // Copies all bytes of the code point, so a multi-byte currency sign stays whole.
      out.append(localizedPrice, i, length);
      inRun = false;
    }
    i += length;
  }
  return out;
}

// Goes from category to catalogue product to store listing. Null means no catalogue, no such
// product, or an id without a listing. The pointer refers into productsById_ and lasts only as
// long as that entry.
const sdk::StoreProduct* PurchaseManager::GetProductInitializeByCategory(IAPCategory category) {
  const IAPProductSO* catalogue = Catalogue();
  const IAPProduct* product = catalogue ? catalogue->GetIAPProductByCategory(category) : nullptr;
  if (!product) return nullptr;
  auto it = productsById_.find(product->ProductID);
  return it == productsById_.end() ? nullptr : &it->second;
}

// The store's own text wins; without a listing the catalogue's RealPrice is shown in dollars.
std::string PurchaseManager::GetSalePriceByProductID(IAPCategory category) {
  const IAPProductSO* catalogue = Catalogue();
  const IAPProduct* product = catalogue ? catalogue->GetIAPProductByCategory(category) : nullptr;
  if (!product) return "???";
  if (const sdk::StoreProduct* listed = GetProductInitializeByCategory(category))
    return listed->metadata.localizedPriceString;
  return DollarText(product->RealPrice);
}

// Puts the undiscounted number into the store text's own layout: "$3.99" at a rate of 50 becomes
// "$" followed by 7.98. A missing listing, an exception or a text without a number ends in the
// catalogue price in dollars.
std::string PurchaseManager::GetOriginalPriceFromStore(IAPCategory category) {
  const IAPProductSO* catalogue = Catalogue();
  const IAPProduct* product = catalogue ? catalogue->GetIAPProductByCategory(category) : nullptr;
  if (!product) return "???";
  const float fallback = UndoDiscount(*product, product->RealPrice);
  if (const sdk::StoreProduct* listed = GetProductInitializeByCategory(category)) {
    try {
      const std::string format = PriceFormatOf(listed->metadata.localizedPriceString);
      const float original = UndoDiscount(*product, static_cast<float>(listed->metadata.localizedPrice));
      const std::string number =
          eng::TextFormat::Number(original, listed->metadata.isoCurrencyCode == "VND" ? "N0" : "N");
      std::string out;
      for (std::size_t i = 0; i < format.size();) {
        if (format.compare(i, 3, "{0}") == 0) {
          out += number;
          i += 3;
        } else {
          out += format[i++];
        }
      }
      // A store text with nothing numeric in it has no slot for the price, so the fallback is
      // used.
      if (format.find("{0}") != std::string::npos) return out;
    } catch (const std::exception& e) {
      eng::Log::Warning("original price of {} from the store's text: {}", product->ProductID, e.what());
    }
  }
  return DollarText(fallback);
}

std::string PurchaseManager::GetProductPriceByProductCategory(IAPCategory category) {
  const IAPProductSO* catalogue = Catalogue();
  const IAPProduct* product = catalogue ? catalogue->GetIAPProductByCategory(category) : nullptr;
  const std::string sale = GetSalePriceByProductID(category);
  // These are the conditions UndoDiscount tests, so a struck-out price appears only when there is
  // a discount to undo. Keep the two in step.
  if (product && (product->SaleRate > 0.f || product->FakePriceMultiplier > 1.f))
    return "<size=70%><s>" + GetOriginalPriceFromStore(category) + "</s></size>\n" + sale;
  return sale;
}
