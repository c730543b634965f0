/*
 * Answers time and progress questions about the offer chain from the saved record and the UTC
 * clock, keeping no state of its own. Both ends of the window are stored as text and parsed again
 * on each call. InitializeOfferTime has to run first for the window to mean anything: with nothing
 * stored, the offer counts as started and not expired, yet has 0 seconds left.
 */
#include "ui/screens/shop/offers/OfferChainPackHelper.h"

#include <chrono>
#include <optional>

#include "data/service/DataManager.h"
#include "engine/core/Clock.h"
#include "framework/services/DateTimeHelper.h"

namespace SpecialOfferPackHelper {
namespace {

const SpecialOfferPackSaveData* Record() {
  return DataManager::PlayerData ? DataManager::PlayerData->SpecialOfferPackData.get() : nullptr;
}

bool Empty(const NullableText& t) { return !t || t->empty(); }

// The stored moment; none when not stored. An unreadable text reads as the earliest time,
// so a damaged end counts as expired and a damaged start as started.
std::optional<UtcDateTime> Moment(const NullableText& t) {
  if (Empty(t)) return std::nullopt;
  if (auto parsed = DateTimeHelper::ParseGeneral(*t, true)) return parsed;
  return UtcDateTime{};
}

}  // namespace

bool IsOfferExpired() {
  const auto* r = Record();
  const auto end = r ? Moment(r->OfferEndTimeString) : std::nullopt;
  return end && UtcDateTime(eng::UtcNow()) >= *end;
}

bool HasOfferStarted() {
  const auto* r = Record();
  const auto start = r ? Moment(r->OfferStartTimeString) : std::nullopt;
  return !start || UtcDateTime(eng::UtcNow()) >= *start;
}

void InitializeOfferTime(std::int32_t durationHours) {
  const auto* r = Record();
  // Any stored start blocks a new one, even a text that can't be parsed, so repeated calls don't
  // move the window.
  if (r && !Empty(r->OfferStartTimeString)) return;
  if (!DataManager::PlayerData) return;
  const UtcDateTime start{eng::UtcNow()};
  DataManager::SetSpecialOfferTime(start, start + std::chrono::hours(durationHours), true);
}

bool CanShowSpecialOfferPack() { return HasOfferStarted() && !IsOfferExpired(); }

bool HasClaimedAllItems(std::int32_t totalItems) {
  // At least, not equal: if the list is shortened below the saved progress, the chain still counts
  // as finished.
  return DataManager::GetCurrentClaimedSpecialOfferItemIndex() >= totalItems;
}

bool IsCurrentItemFree(const std::vector<SpecialOfferPackConfigData>* configData) {
  if (configData == nullptr || configData->empty()) return false;
  // Steps count from 1 and the list from 0, so step 3 reads entry 2; a step past the end gives
  // false.
  const std::int32_t position = DataManager::GetNextUnlockSpecialOfferItemIndex() - 1;
  return position >= 0 && position < static_cast<std::int32_t>(configData->size()) && !(*configData)[position].IsPaid;
}

double GetRemainingTimeSeconds() {
  const auto* r = Record();
  const auto end = r ? Moment(r->OfferEndTimeString) : std::nullopt;
  if (!end) return 0.0;
  const double left = std::chrono::duration<double>(*end - UtcDateTime(eng::UtcNow())).count();
  return left > 0.0 ? left : 0.0;
}

void ResetOfferData() { DataManager::ResetSpecialOfferPackData(true); }

}  // namespace SpecialOfferPackHelper
