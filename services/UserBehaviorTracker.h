#pragma once
// The calls through which every feature reports what the player does. Each builds one
// TrackingEvent and returns at once; sending continues a frame later, to analytics and, for
// most events, to attribution.
#include <cstdint>
#include <string>

#include "services/IAPTrackingData.h"

class UserBehaviorTracker {
 public:
  // Attribution event tokens issued by the attribution service (settings, set at start-up).
  static inline std::string storePurchaseEventToken;
  static inline std::string webShopPurchaseEventToken;
  static inline std::string adImpression5EventToken;
  static inline std::string adImpression10EventToken;
  static inline std::string adImpression5Played30EventToken;
  static inline std::string adImpression10Played30EventToken;

  // Stored milestone counters.
  static constexpr const char* RQV_ADS_IMPRESSION_COUNT = "RQV_ADS_IMPRESSION_COUNT";
  static constexpr const char* RQV_ADS_IMPRESSION_10_COUNT = "RQV_ADS_IMPRESSION_10_COUNT";
  static constexpr const char* RQV_ADS_IMPRESSION_5_AND_30MIN_COUNT = "RQV_ADS_IMPRESSION_5_AND_30MIN_COUNT";
  static constexpr const char* RQV_ADS_IMPRESSION_10_AND_30MIN_COUNT = "RQV_ADS_IMPRESSION_10_AND_30MIN_COUNT";
  // The gameplay tutorial, whose start switches the stage values of game start and end on.
  static constexpr const char* TutorialGamePlayKey = "TutorialGamePlay";

  static void SendLoginTracking();
  static void SendLoginLoadStepTracking(std::int32_t step, const std::string& stepName, std::int32_t statusCode);
  static void SendNewAccountTracking();
  static void SendSceneLoadTracking(const std::string& sceneName);
  static void SendTutorialTracking(const std::string& tutorialName, std::int32_t step, const std::string& stepName);
  static void SendStartGameTracking(const std::string& playId);
  static void SendEndGameTracking(const std::string& playId, std::int32_t progress, const std::string& result,
                                  double timePlayed, std::int32_t pillar);
  static void SendItemUpgradeTracking(const std::string& itemName, std::int32_t level, std::int32_t price);
  static void SendEarnVirtualCurrency(const std::string& currencyName, std::int32_t value, const std::string& placement,
                                      const std::string& detail, std::int32_t before, std::int32_t after,
                                      std::int32_t timeline, std::int32_t era, std::int32_t stageReset,
                                      std::int32_t loop);
  static void SendSpendVirtualCurrency(const std::string& currencyName, std::int32_t value,
                                       const std::string& placement, const std::string& detail, std::int32_t before,
                                       std::int32_t after);
  static void SendD0PlaytimeTracking(std::int32_t minutes);
  static void SendBannerWatchedTracking(std::int32_t count);
  static void SendRewardedWatchedTracking(std::int32_t count);
  static void SendInterstitialWatchedTracking(std::int32_t count);
  static void SendInGameDeathTracking(const std::string& playId, std::int32_t loseCount, std::int32_t progress);
  static void SendInGameReviveTracking(const std::string& playId, std::int32_t reviveCount, std::int32_t progress);
  static void SendComsumableItemUse(const std::string& playId, const std::string& mode, std::int32_t stage,
                                    const std::string& itemName, std::int32_t progress, const std::string& timeText,
                                    std::int32_t quantity);
  static void SendConsumableItemEarn(const std::string& playId, const std::string& source,
                                     const std::string& productId, const std::string& itemName,
                                     std::int32_t quantity);

  // Purchases: analytics at once, and the revenue to attribution when the purchase succeeded.
  static void SendIAPSuccessTracking(const IAPTrackingData& data);
  static void SendIAPAnalyticsTracking(const IAPTrackingData& data);
  static void SendIAPAttributionTracking(const IAPTrackingData& data);
  static std::string GetAttributionIAPToken();
  // The store's order id inside a receipt; empty when any step does not read.
  static std::string ReadOrderId(const std::string& receipt);

  // Impression milestones (attribution only); n = total impressions, t = total play seconds.
  static void SendRQVAdsImpressionAttributionTracking(std::int32_t n);
  static void SendRQVAdsImpression10AttributionTracking(std::int32_t n);
  static void SendRQVAdsImpression5AndPlayed30MinutesTracking(std::int32_t n, double t);
  static void SendRQVAdsImpression10AndPlayed30MinutesTracking(std::int32_t n, double t);

 private:
  static void SendMilestones(const char* key, const std::string& token, std::int32_t n, std::int32_t every,
                             const double* playSeconds);
};
