#pragma once
// Where purchases are made.
#include <cstdint>

enum class PaymentProvider : std::int32_t { WebShop = 0, StandardIAP = 1 };
