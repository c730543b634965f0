/*
 * Checks how ReceiptAndroid reads a store payload, a JSON object whose "json" field is itself JSON
 * text, and which std::invalid_argument message each bad payload raises. One test covers a good
 * receipt and a table of failures, the other the backslashes that JSON does not allow.
 */
#include "ui/screens/ReceiptAndroid.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

TEST(ReceiptAndroid, ReadsThePurchaseDataOrFailsWithItsReason) {
  const std::string data =
      R"({"orderId":"ORD.1001","packageName":"com.dovaleth.game","productId":"gem_1000",)"
      R"("purchaseTime":1767607200000,"purchaseState":0,"purchaseToken":"tok"})";
  // dump() escapes the quotes in data, so the payload holds JSON inside a JSON string, and r.json
  // must give the inner text back unescaped.
  const std::string payload = nlohmann::json{{"json", data}, {"signature", ""}}.dump();
  const ReceiptAndroid r(payload);
  EXPECT_EQ(r.json, data);
  EXPECT_EQ(r.JsonData.orderId, "ORD.1001");
  EXPECT_EQ(r.JsonData.packageName, "com.dovaleth.game");
  EXPECT_EQ(r.JsonData.productId, "gem_1000");
  EXPECT_EQ(r.JsonData.purchaseTime, 1767607200000);
  EXPECT_EQ(r.JsonData.purchaseState, 0);
  EXPECT_EQ(r.JsonData.purchaseToken, "tok");

  // The message tells which layer failed: the outer object, its "json" field or the inner data.
  // Wrong number types, fractions and overflows fail too: 4294967296 is 2^32, which would wrap to
  // 0 in 32 bits.
  struct Case {
    std::string payload, error;
  } failures[] = {
      {"", "Invalid receipt payload: deserialization returned null"},
      {"[1,2]", "Invalid receipt payload: deserialization returned null"},
      {R"({"signature":"s"})", "Invalid receipt payload: missing 'json' field"},
      {R"({"json":"not json"})", "Invalid receipt JSON data"},
      {R"({"json":"{\"purchaseTime\":\"soon\"}"})", "Invalid receipt JSON data"},
      {R"({"json":"{\"purchaseTime\":1e300}"})", "Invalid receipt JSON data"},
      {R"({"json":"{\"purchaseTime\":99999999999999999999999}"})", "Invalid receipt JSON data"},
      {R"({"json":"{\"purchaseTime\":17676072000.5}"})", "Invalid receipt JSON data"},
      {R"({"json":"{\"purchaseState\":4294967296}"})", "Invalid receipt JSON data"},
  };
  for (const auto& c : failures) {
    try {
      ReceiptAndroid bad(c.payload);
      ADD_FAILURE() << "read: " << c.payload;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), c.error) << c.payload;
    }
  }
}

TEST(ReceiptAndroid, StrayBackslashesGoAndRealEscapesStay) {
  // "\$" and "\'" are no JSON escapes: the backslash goes; "\\" "\n" "\"" stay escapes.
  const std::string payload = R"({"json":"{\"orderId\":\"A\$1\",\"productId\":\"it\'s\",\"packageName\":\"a\\\\b\\n\"}"})";
  const ReceiptAndroid r(payload);
  EXPECT_EQ(r.JsonData.orderId, "A$1");
  EXPECT_EQ(r.JsonData.productId, "it's");
  // The text is unescaped twice: four backslashes become two, then one.
  EXPECT_EQ(r.JsonData.packageName, "a\\b\n");
}

}  // namespace
