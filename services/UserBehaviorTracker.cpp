/*
 * Turns game moments into named events with parameters and hands them to TrackingEvent. Most of
 * the senders follow one pattern: read the stage position, add parameters, call TrackEvent, which
 * sends a frame later from its own copy. Purchases split into an analytics event and a verified
 * attribution event, while ad milestones go to attribution alone. Values come from
 * DataManager::PlayerData, and a missing record gives zeros or a placeholder text instead of
 * stopping the event. PlayerPrefs remembers the last stage and the milestones already sent.
 */
#include "services/UserBehaviorTracker.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "data/service/DataManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/sdk/AttributionService.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/TextFormat.h"
#include "framework/services/DateTimeHelper.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "data/storage/GameConfig.h"
#include "services/AnalyticsEventName.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionManager.h"
#include "services/TrackingEvent.h"
#include "services/TrackingStageValues.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/ReceiptAndroid.h"
#include "engine/reflect/JsonLimits.h"

using N = AnalyticsEventName;

namespace {

// Stage values of game start and end: zero before the gameplay tutorial; in a challenge the
// position comes from the challenge record, the reset and loop from the campaign.
TrackingStageValues MatchStageValues() {
  TrackingStageValues v;
  // Start and end of a match share this rule, so both events of a tutorial match carry the same
  // zero position.
  if (!DataManager::CheckTutorialStarted(UserBehaviorTracker::TutorialGamePlayKey)) return v;
  v = TrackingStageValues::Current();
  if (ChallengeGameplayManager::CurrentChallengeMode != ChallengeMode::None) {
    const auto& pd = DataManager::PlayerData;
    // If the challenge record is missing, the campaign position read above stays in place.
    if (pd && pd->WaveDefenseData) {
      v.current_stage = pd->WaveDefenseData->LevelDisplay;
      v.timeline_id = pd->WaveDefenseData->Stage;
      v.era_id = pd->WaveDefenseData->Level;
    }
  }
  return v;
}

std::string CurrencyValueText() {
  const auto& pd = DataManager::PlayerData;
  // "[]" is not an empty text, so AddParameter still adds it and the event keeps its currency
  // parameter.
  if (!pd || !pd->Currency) return "[]";
  const auto& c = *pd->Currency;
  return fmt::format("[Cash: {},Gem: {},BPKey: {},ChallengeToken: {},Trophy: {},SkipAds: {},SkipInterAds: {},PetEgg: {},PetFeed: {},]",
                     c.Cash, c.Gem, c.BPKey, c.ChallengeToken, c.Trophy, c.SkipAds, c.SkipInterAds, c.PetEgg, c.PetFeed);
}

std::string ItemUpgradesText() {
  const auto& pd = DataManager::PlayerData;
  // Parts of the player record that are missing leave their zeros, so the text has the same four
  // fields in every case.
  std::int32_t capacity = 0, cardCount = 0, cardLevel = 0, income = 0;
  if (pd) {
    if (pd->CapacityData) capacity = pd->CapacityData->Level;
    if (pd->WheelData) {
      cardCount = pd->WheelData->CardCount;
      cardLevel = pd->WheelData->CardLevel;
    }
    income = pd->IncomeLevel;
  }
  return fmt::format("[Capacity: {},ExtraCard: {},Booster_Card: {},InCome: {}]", capacity, cardCount, cardLevel, income);
}

void AddPosition(TrackingEvent& e, const TrackingStageValues& s) {
  e.AddParameter(N::TIMELINE_ID, s.timeline_id);
  e.AddParameter(N::ERA_ID, s.era_id);
}

void SendWatched(const std::string& eventName, const char* countName, std::int32_t count) {
  // Uses the campaign position even during a challenge, unlike MatchStageValues.
  const TrackingStageValues s = TrackingStageValues::Current();
  TrackingEvent e(eventName);
  e.AddParameter(countName, count);
  AddPosition(e, s);
  e.TrackEvent();
}

}  // namespace

void UserBehaviorTracker::SendLoginTracking() { TrackingEvent::TrackEventWithoutParamAsync(N::LOGIN).Forget(); }

void UserBehaviorTracker::SendLoginLoadStepTracking(std::int32_t step, const std::string& stepName, std::int32_t statusCode) {
  TrackingEvent e(N::LOGIN_LOADING_STEP);
  // An empty step name is left out of the event, while the number and status are added even when
  // zero.
  e.AddParameter(N::STEP_NAME, stepName);
  e.AddParameter(N::STEP_NUMBER, step);
  e.AddParameter(N::STATUS_CODE, statusCode);
  e.TrackEvent();
}

void UserBehaviorTracker::SendNewAccountTracking() {
  TrackingEvent e(N::NEW_ACCOUNT);
  e.AddParameter(N::DEVICE_ID, GameConfig::DeviceId());
  e.TrackEvent();
}

void UserBehaviorTracker::SendSceneLoadTracking(const std::string& sceneName) {
  TrackingEvent e(N::SCENE_LOAD);
  e.AddParameter(N::SCENE_NAME, sceneName);
  e.TrackEvent();
}

void UserBehaviorTracker::SendTutorialTracking(const std::string& tutorialName, std::int32_t step, const std::string& stepName) {
  TrackingEvent e(N::TUTORIAL_STEP);
  e.AddParameter(N::TUT_NAME, tutorialName);
  e.AddParameter(N::STEP_NUMBER, step);
  e.AddParameter(N::STEP_NAME, stepName);
  e.TrackEvent();
}

void UserBehaviorTracker::SendStartGameTracking(const std::string& playId) {
  const TrackingStageValues s = MatchStageValues();
  // The stage is stored and set as a user property now, while the event itself goes out a frame
  // later.
  eng::PlayerPrefs::SetInt(N::CURRENT_STAGE, s.current_stage);
  AnalyticsManager::SetUserProperty(N::CURRENT_STAGE, std::to_string(s.current_stage));
  TrackingEvent e(N::GAME_START);
  e.AddParameter(N::PLAY_ID, playId);
  e.AddParameter(N::CURRENT_STAGE, s.current_stage);
  e.AddParameter(N::CURRENCY_VALUE, CurrencyValueText());
  e.AddParameter(N::TIMELINE_ID, s.timeline_id);
  e.AddParameter(N::ERA_ID, s.era_id);
  e.AddParameter(N::CURRENT_STAGE_RESET, s.current_stage_reset);
  e.AddParameter(N::LOOP_ERA_NUMBER, s.loop_era_number);
  // The mode is sent as the enum's number in text form, so reordering ChallengeMode would change
  // the meaning of the reported values.
  e.AddParameter(N::MODE_PLAY, std::to_string(static_cast<int>(ChallengeGameplayManager::CurrentChallengeMode)));
  e.AddParameter(N::ITEM_UPGRADES, ItemUpgradesText());
  e.TrackEvent();
}

void UserBehaviorTracker::SendEndGameTracking(const std::string& playId, std::int32_t progress, const std::string& result,
                                              double timePlayed, std::int32_t pillar) {
  const TrackingStageValues s = MatchStageValues();
  const auto& pd = DataManager::PlayerData;
  TrackingEvent e(N::GAME_END);
  e.AddParameter(N::PLAY_ID, playId);
  e.AddParameter(N::CURRENT_STAGE, s.current_stage);
  e.AddParameter(N::TIMELINE_ID, s.timeline_id);
  e.AddParameter(N::ERA_ID, s.era_id);
  // Only Cash goes under this name here, whereas the start event sends nine balances in one text.
  e.AddParameter(N::CURRENCY_VALUE, pd && pd->Currency ? pd->Currency->Cash : 0);
  e.AddParameter(N::GAME_RESULT, result);
  e.AddParameter(N::PROGRESS, progress);
  // A real number, so attribution receives it with two decimals: 12.345 seconds is cut to
  // hundredths.
  e.AddParameter(N::INGAME_TIME, timePlayed);
  e.AddParameter(N::CURRENT_STAGE_RESET, s.current_stage_reset);
  e.AddParameter(N::LOOP_ERA_NUMBER, s.loop_era_number);
  e.AddParameter(N::PILLAR, pillar);
  e.AddParameter(N::MODE_PLAY, std::to_string(static_cast<int>(ChallengeGameplayManager::CurrentChallengeMode)));
  e.TrackEvent();
}

void UserBehaviorTracker::SendItemUpgradeTracking(const std::string& itemName, std::int32_t level, std::int32_t price) {
  const TrackingStageValues s = TrackingStageValues::Current();
  TrackingEvent e(N::ITEM_UPGRADES);
  AddPosition(e, s);
  e.AddParameter(N::ITEM_NAME, itemName);
  e.AddParameter(N::ITEM_LEVEL, level);
  e.AddParameter(N::ITEM_PRICE, price);
  e.AddParameter(N::CURRENT_STAGE_RESET, s.current_stage_reset);
  e.AddParameter(N::LOOP_ERA_NUMBER, s.loop_era_number);
  e.TrackEvent();
}

void UserBehaviorTracker::SendEarnVirtualCurrency(const std::string& currencyName, std::int32_t value,
                                                  const std::string& placement, const std::string& detail,
                                                  std::int32_t before, std::int32_t after, std::int32_t timeline,
                                                  std::int32_t era, std::int32_t stageReset, std::int32_t loop) {
  const TrackingStageValues s = TrackingStageValues::Current();
  TrackingEvent e(N::EARN_VIRTUAL_CURRENCY);
  e.AddParameter(N::VIRTUAL_CURRENCY_NAME, currencyName);
  e.AddParameter(N::TIMELINE_ID, timeline);
  // Timeline 0 forces era 0: timeline 0 with era 3 is sent as 0 and 0, timeline 2 with era 3 as
  // given.
  e.AddParameter(N::ERA_ID, timeline == 0 ? 0 : era);
  e.AddParameter(N::VALUE, value);
  e.AddParameter(N::PLACEMENT, placement);
  e.AddParameter(N::PLACEMENT_DETAILS, detail);
  e.AddParameter(N::BALANCE_BEFORE, before);
  e.AddParameter(N::BALANCE_AFTER, after);
  // A negative argument means "use the current campaign value". Zero is a real value and is sent
  // as it is, so a caller without a number must pass a negative one.
  e.AddParameter(N::CURRENT_STAGE_RESET, stageReset < 0 ? s.current_stage_reset : stageReset);
  e.AddParameter(N::LOOP_ERA_NUMBER, loop < 0 ? s.loop_era_number : loop);
  e.TrackEvent();
}

void UserBehaviorTracker::SendSpendVirtualCurrency(const std::string& currencyName, std::int32_t value,
                                                   const std::string& placement, const std::string& detail,
                                                   std::int32_t before, std::int32_t after) {
  // Spending has no position arguments. It reads the live campaign position, so call it before
  // anything moves the player to another stage.
  const TrackingStageValues s = TrackingStageValues::Current();
  TrackingEvent e(N::SPEND_VIRTUAL_CURRENCY);
  e.AddParameter(N::VIRTUAL_CURRENCY_NAME, currencyName);
  AddPosition(e, s);
  e.AddParameter(N::VALUE, value);
  e.AddParameter(N::PLACEMENT, placement);
  e.AddParameter(N::PLACEMENT_DETAILS, detail);
  e.AddParameter(N::BALANCE_BEFORE, before);
  e.AddParameter(N::BALANCE_AFTER, after);
  e.AddParameter(N::CURRENT_STAGE_RESET, s.current_stage_reset);
  e.AddParameter(N::LOOP_ERA_NUMBER, s.loop_era_number);
  e.TrackEvent();
}

void UserBehaviorTracker::SendD0PlaytimeTracking(std::int32_t minutes) {
  const TrackingStageValues s = TrackingStageValues::Current();
  const auto& pd = DataManager::PlayerData;
  // The minutes are part of the event name as well as a parameter: 30 gives "D0_30_Minutes", so
  // each distinct minute value makes a separate event.
  TrackingEvent e(fmt::format("D0_{}_Minutes", minutes));
  e.AddParameter(N::PLAYTIME_MINUTES, minutes);
  e.AddParameter(N::DAY_PLAY_COUNT, pd ? pd->DayPlayCount : 0);
  AddPosition(e, s);
  e.TrackEvent();
}

void UserBehaviorTracker::SendBannerWatchedTracking(std::int32_t count) {
  // The count is in the name too: the fifth banner is reported as "Banner_5" with a count of 5.
  SendWatched(fmt::format("Banner_{}", count), N::BANNER_COUNT, count);
}
void UserBehaviorTracker::SendRewardedWatchedTracking(std::int32_t count) {
  SendWatched(fmt::format("Rewarded_{}", count), N::REWARDED_COUNT, count);
}
void UserBehaviorTracker::SendInterstitialWatchedTracking(std::int32_t count) {
  SendWatched(fmt::format("Interstitial_{}", count), N::INTERSTITIAL_COUNT, count);
}

namespace {
void SendInGameMoment(const char* eventName, const std::string& playId, const char* countName, std::int32_t count,
                      std::int32_t progress) {
  const auto& pd = DataManager::PlayerData;
  TrackingEvent e(eventName);
  e.AddParameter(N::PLAY_ID, playId);
  // The campaign level, also during a challenge, and 0 without a player record.
  e.AddParameter(N::STAGE_ID, pd ? pd->LevelDisplay : 0);
  e.AddParameter(countName, count);
  e.AddParameter(N::PROGRESS, progress);
  e.TrackEvent();
}
}  // namespace

void UserBehaviorTracker::SendInGameDeathTracking(const std::string& playId, std::int32_t loseCount, std::int32_t progress) {
  // Death and revive differ only in the event name and in the name of the count.
  SendInGameMoment(N::INGAME_DEATH, playId, N::PRELOSE_COUNT, loseCount, progress);
}

void UserBehaviorTracker::SendInGameReviveTracking(const std::string& playId, std::int32_t reviveCount, std::int32_t progress) {
  SendInGameMoment(N::INGAME_REVIVE, playId, N::REVIVE_COUNT, reviveCount, progress);
}

void UserBehaviorTracker::SendComsumableItemUse(const std::string& playId, const std::string& mode, std::int32_t stage,
                                                const std::string& itemName, std::int32_t progress,
                                                const std::string& timeText, std::int32_t quantity) {
  TrackingEvent e(N::CONSUMABLE_ITEM_USE);
  e.AddParameter(N::PLAY_ID, playId);
  e.AddParameter(N::GAME_MODE, mode);
  e.AddParameter(N::STAGE_ID, stage);
  e.AddParameter(N::ITEM_NAME, itemName);
  e.AddParameter(N::PROGRESS, progress);
  // The time is a text here, not a number as in the game end event, and an empty one is left out.
  e.AddParameter(N::INGAME_TIME, timeText);
  e.AddParameter(N::QUANTITY, quantity);
  e.TrackEvent();
}

void UserBehaviorTracker::SendConsumableItemEarn(const std::string& playId, const std::string& source,
                                                 const std::string& productId, const std::string& itemName,
                                                 std::int32_t quantity) {
  TrackingEvent e(N::CONSUMABLE_ITEM_EARN);
  // Text arguments that are empty drop out of the event, so an item earned outside a match can
  // pass an empty play id.
  e.AddParameter(N::PLAY_ID, playId);
  e.AddParameter(N::SOURCE, source);
  e.AddParameter(N::PRODUCT_ID, productId);
  e.AddParameter(N::ITEM_NAME, itemName);
  e.AddParameter(N::QUANTITY, quantity);
  e.TrackEvent();
}

// ---------------------------------------------------------------- purchases

void UserBehaviorTracker::SendIAPSuccessTracking(const IAPTrackingData& data) {
  // Analytics hears of the purchase whatever its status. Attribution follows only for status 1, so
  // other statuses never report revenue.
  SendIAPAnalyticsTracking(data);
  if (data.Status == 1) SendIAPAttributionTracking(data);
}

std::string UserBehaviorTracker::ReadOrderId(const std::string& receipt) {
  try {
    // The receipt is JSON nested as text, so each layer is parsed again: "Payload" holds a text,
    // its "json" member holds another, and "orderId" is inside that. A missing or non-text member
    // throws and gives an empty id.
    const auto outer = eng::ParseJsonChecked(receipt);
    const auto payload = eng::ParseJsonChecked(outer.at("Payload").get<std::string>());
    const auto inner = eng::ParseJsonChecked(payload.at("json").get<std::string>());
    return inner.at("orderId").get<std::string>();
  } catch (const std::exception&) {
    return {};
  }
}

void UserBehaviorTracker::SendIAPAnalyticsTracking(const IAPTrackingData& data) {
  // Read once, so the local and UTC texts describe the same instant and differ only by the clock's
  // offset.
  const eng::UtcTime now = eng::UtcNow();
  TrackingEvent e(N::IAP_PURCHASE);
  e.AddParameter(N::VALUE, data.Value);
  e.AddParameter(N::PRICE, data.Price);
  e.AddParameter(N::PRODUCT_ID, data.ProductId);
  // A receipt without a readable order id gives an empty text, and the event then has no order id
  // parameter.
  e.AddParameter(N::ORDER_ID, ReadOrderId(data.Receipt));
  e.AddParameter(N::CURRENCY, "USD");
  e.AddParameter(N::TIMELOCAL, DateTimeHelper::ToDefaultString(now + eng::GetClock().LocalOffset()));
  e.AddParameter(N::TIMEUTC, DateTimeHelper::ToDefaultString(now));
  e.AddParameter(N::TIMEZONE, DateTimeHelper::GetTimeZone());
  e.AddParameter(N::STATUS, data.Status);
  e.AddParameter(N::FAILURE_REASON, data.FailReason);
  // Analytics only and without the frame's wait. TrackEvent would also send this event to
  // attribution, which gets its own purchase event from SendIAPAttributionTracking.
  e.TrackEventAnalytics();
}

std::string UserBehaviorTracker::GetAttributionIAPToken() {
  auto* pm = PurchaseManager::Existing();
  // With no purchase manager the store token is used; the web shop token needs a manager whose
  // provider is not StandardIAP.
  const bool standard = pm == nullptr || pm->CurrentPaymentProvider == PaymentProvider::StandardIAP;
  return standard ? storePurchaseEventToken : webShopPurchaseEventToken;
}

void UserBehaviorTracker::SendIAPAttributionTracking(const IAPTrackingData& data) {
  eng::sdk::AttributionEvent event(GetAttributionIAPToken());
  // Attribution gets the net amount: a value of 10 with a factor of 0.8 is reported as about 8.
  // The analytics event carries the full value.
  event.SetRevenue(data.Value * static_cast<double>(AnalyticsManager::GetRemoteNetIAPValue()), data.RegionPrice);
  event.transactionId = data.TransactionId;
  const auto& pd = DataManager::PlayerData;
  const std::size_t transactions = pd && pd->TransactionDataList ? pd->TransactionDataList->size() : 0;
  // The size of the player's transaction list as text with two decimals: 3 entries give "3.00", no
  // list gives "0.00".
  event.AddCallbackParameter(N::QUANTITY, eng::TextFormat::Number(static_cast<double>(transactions), "F2"));
  // These two are fallbacks, set before the receipt is read so that the event is complete even if
  // parsing throws.
  event.productId = data.ProductId;
  event.purchaseToken = data.Receipt;
  try {
    const auto outer = eng::ParseJsonChecked(data.Receipt);
    // ReceiptAndroid does the inner parsing from the "Payload" text; the outer layer is opened
    // here.
    const ReceiptAndroid receipt(outer.at("Payload").get<std::string>());
    // An empty id in the receipt does not replace the one given by the caller.
    if (!receipt.JsonData.productId.empty()) event.productId = receipt.JsonData.productId;
    event.purchaseToken = receipt.JsonData.purchaseToken;
  } catch (const std::exception&) {
    // An empty or unreadable receipt: the given product id and the whole receipt text.
  }
  // A failure to report is only logged, so it cannot interrupt the caller's purchase handling. The
  // verification result is not used.
  try {
    eng::sdk::Attribution().VerifyAndTrackPlayStorePurchase(event, [](eng::sdk::PurchaseVerification) {});
  } catch (const std::exception& e) {
    eng::Log::Debug("store purchase not reported: {}", e.what());
  }
}

// ---------------------------------------------------------------- impression milestones

void UserBehaviorTracker::SendMilestones(const char* key, const std::string& token, std::int32_t n, std::int32_t every,
                                         const double* playSeconds) {
  // The number of milestones already sent, 0 on the first run. Each key has its own count, so the
  // four milestone series advance independently.
  std::int32_t s = eng::PlayerPrefs::GetInt(key, 0);
  // Integer division counts the full steps. With 12 impressions, a step of 5 and 0 stored,
  // milestones 1 and 2 are sent in one call, both with an ads count of 12. At 14 nothing is sent;
  // at 15 the third follows.
  while (s < n / every) {
    ++s;
    TrackingEvent e(token);
    e.AddParameter(N::ADS_COUNT, n);
    // The caller passes seconds, and a null pointer leaves the parameter out: 1800 seconds gives
    // 30 minutes.
    if (playSeconds) e.AddParameter(N::PLAYTIME_MINUTES, *playSeconds / 60.0);
    e.AddParameter(N::TRACKING_NUMBER, s);
    // Goes straight to attribution, at once, with the token as the event's name.
    e.TrackEventAttribution();
  }
  // A paid impression that reaches no new milestone writes nothing: the save is a file
  // write with its flush.
  if (eng::PlayerPrefs::GetInt(key, 0) == n / every) return;
  // Stored after the sends, so a run that ends in between sends those milestones again next time.
  eng::PlayerPrefs::SetInt(key, n / every);
  eng::PlayerPrefs::Save();
}

void UserBehaviorTracker::SendRQVAdsImpressionAttributionTracking(std::int32_t n) {
  // One milestone for every 5 impressions; the null pointer means no playtime is attached.
  SendMilestones(RQV_ADS_IMPRESSION_COUNT, adImpression5EventToken, n, 5, nullptr);
}

void UserBehaviorTracker::SendRQVAdsImpression10AttributionTracking(std::int32_t n) {
  // Keeps its own key and token, so the tenth impression counts here and also as the second
  // milestone of the series of 5.
  SendMilestones(RQV_ADS_IMPRESSION_10_COUNT, adImpression10EventToken, n, 10, nullptr);
}

void UserBehaviorTracker::SendRQVAdsImpression5AndPlayed30MinutesTracking(std::int32_t n, double t) {
  // 1800 seconds is 30 minutes. Before that nothing is stored, so milestones reached early are
  // held back, not lost: with 17 impressions at the first call past the limit, 3 events go out
  // together.
  if (t < 1800) return;
  SendMilestones(RQV_ADS_IMPRESSION_5_AND_30MIN_COUNT, adImpression5Played30EventToken, n, 5, &t);
}

void UserBehaviorTracker::SendRQVAdsImpression10AndPlayed30MinutesTracking(std::int32_t n, double t) {
  // The same gate with a step of 10: 17 impressions after 30 minutes give one event, and the next
  // comes at 20.
  if (t < 1800) return;
  SendMilestones(RQV_ADS_IMPRESSION_10_AND_30MIN_COUNT, adImpression10Played30EventToken, n, 10, &t);
}
