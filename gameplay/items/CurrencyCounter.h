#pragma once
// The coin flight of the on-screen counter a road currency flies to: whichever animator answers
// the currency's bus query, or none (then a piece pays on the spot).
#include "gameplay/components/CurrencyType.h"

class MoneyFlyAnimator;

MoneyFlyAnimator* CurrencyCounterOf(CurrencyType type);
