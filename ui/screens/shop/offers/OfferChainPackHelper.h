#pragma once
// The special offer's time and claim rules, on the player's record. The window is fixed the
// first time any screen asks for it and never moves; after its end the chain can still be
// finished.
#include <cstdint>
#include <vector>

#include "data/config/OfferChainPackConfigSO.h"

namespace SpecialOfferPackHelper {

// False while no end is stored; else now is at or past the end.
bool IsOfferExpired();
// True while no start is stored; else now is at or past the start.
bool HasOfferStarted();
// Starts the window now for that many hours, only when none was ever started.
void InitializeOfferTime(std::int32_t durationHours);
bool CanShowSpecialOfferPack();
bool HasClaimedAllItems(std::int32_t totalItems);
// The next step exists and is free.
bool IsCurrentItemFree(const std::vector<SpecialOfferPackConfigData>* configData);
// Seconds to the end; 0 without an end or once it has passed.
double GetRemainingTimeSeconds();
void ResetOfferData();

}  // namespace SpecialOfferPackHelper
