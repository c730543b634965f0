#include "ui/screens/ReceiptAndroid.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {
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
  auto j = nlohmann::json::parse(text, nullptr, false);
  return j.is_discarded() ? nlohmann::json() : j;
}
}  // namespace

ReceiptAndroid::ReceiptAndroid(const std::string& payload) {
  nlohmann::json root = ParseOrNull(payload);
  if (root.is_null()) root = ParseOrNull(Unescape(payload));
  if (!root.is_object()) throw std::invalid_argument("Invalid receipt payload: deserialization returned null");
  auto it = root.find("json");
  if (it == root.end() || !it->is_string()) throw std::invalid_argument("Invalid receipt payload: missing 'json' field");
  const nlohmann::json data = ParseOrNull(it->get<std::string>());
  if (!data.is_object()) throw std::invalid_argument("Invalid receipt JSON data");
  JsonData.productId = data.value("productId", std::string());
  JsonData.purchaseToken = data.value("purchaseToken", std::string());
}
