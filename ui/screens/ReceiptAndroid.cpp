#include "ui/screens/ReceiptAndroid.h"

#include <stdexcept>
#include <string_view>

#include "engine/reflect/JsonLimits.h"

#include <nlohmann/json.hpp>

namespace {
// A backslash before a character JSON cannot escape goes; the character stays.
std::string DropStrayBackslashes(const std::string& s) {
  static constexpr std::string_view kEscapable = "\"\\/bfnrtu";
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      if (kEscapable.find(s[i + 1]) == std::string_view::npos) continue;
      out += s[i];
      out += s[++i];  // a kept escape pair: its second character is not a new escape
      continue;
    }
    out += s[i];
  }
  return out;
}

// Payloads arrive with their quotes escaped once more than JSON needs ("{\"json\":...}").
std::string Unescape(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '"' && (i == 0 || s[i - 1] != '\\')) {
      continue;
    }
    out += s[i];
  }
  return out;
}

nlohmann::json ParseOrNull(const std::string& text) {
  std::string error;
  auto j = eng::ParseJsonBounded(text, error);
  return j.is_discarded() ? nlohmann::json() : j;
}
}  // namespace

ReceiptAndroid::ReceiptAndroid(const std::string& payload) {
  const std::string cleaned = DropStrayBackslashes(payload);
  nlohmann::json root = ParseOrNull(cleaned);
  if (root.is_null()) root = ParseOrNull(Unescape(cleaned));
  if (!root.is_object()) throw std::invalid_argument("Invalid receipt payload: deserialization returned null");
  auto it = root.find("json");
  if (it == root.end() || !it->is_string()) throw std::invalid_argument("Invalid receipt payload: missing 'json' field");
  json = it->get<std::string>();
  const nlohmann::json data = ParseOrNull(json);
  if (!data.is_object()) throw std::invalid_argument("Invalid receipt JSON data");
  try {
    JsonData.orderId = data.value("orderId", std::string());
    JsonData.packageName = data.value("packageName", std::string());
    JsonData.productId = data.value("productId", std::string());
    // Whole numbers only: a literal too long for an integer parses as a double, and turning that
    // into an integer is undefined.
    JsonData.purchaseTime = eng::JsonWholeNumberAt(data, "purchaseTime", INT64_MIN, INT64_MAX, 0);
    JsonData.purchaseState =
        static_cast<std::int32_t>(eng::JsonWholeNumberAt(data, "purchaseState", INT32_MIN, INT32_MAX, 0));
    JsonData.purchaseToken = data.value("purchaseToken", std::string());
  } catch (const nlohmann::json::exception&) {
    throw std::invalid_argument("Invalid receipt JSON data");
  } catch (const std::runtime_error&) {
    throw std::invalid_argument("Invalid receipt JSON data");
  }
}
