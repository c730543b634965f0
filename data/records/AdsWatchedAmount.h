/*
 * Keeps three ad counters as one stored record, which the generic formatter writes and reads
 * through Fields().
 */
#pragma once
// Totals of ad impressions by kind.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/BinaryFormat.h"

struct AdsWatchedAmount {
  std::int32_t AdsBannerCount = 0;
  std::int32_t AdsInterstitialCount = 0;
  std::int32_t AdsRewardedCount = 0;

  static constexpr const char* RecordName = "AdsWatchedAmount";
  static constexpr auto Fields() {
    // The bytes carry no names, only this order, so a new member belongs at the end; a full record
    // takes 1 + 3 * 4 = 13 bytes.
    return std::make_tuple(Field("AdsBannerCount", &AdsWatchedAmount::AdsBannerCount),
                           Field("AdsInterstitialCount", &AdsWatchedAmount::AdsInterstitialCount),
                           Field("AdsRewardedCount", &AdsWatchedAmount::AdsRewardedCount));
  }
};
using AdsWatchedAmountFormatter = RecordFormatter<AdsWatchedAmount>;
