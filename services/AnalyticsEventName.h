/*
 * Holds the text of analytics events and parameters as compile-time constants, so that senders
 * share one spelling. AnalyticsManager takes its ad, attribution and parameterless event names
 * from here, pairs the parameter names with values and passes them on to the service. The
 * constants are pointers to string literals: they live for the whole run, need no owner and depend
 * on no initialisation order. Two constants may carry the same text, and it is the text that the
 * service receives. Compare them as strings, since == on two of them compares addresses.
 */
#pragma once
// The analytics vocabulary: event and parameter names as they go on the wire.

struct AnalyticsEventName {
  // Ad app-open, errors, daily gift, hearts and packs.
  static constexpr const char* AD_APP_OPEN = "ad_app_open";
  static constexpr const char* AD_APP_OPEN_FAIL = "ad_app_open_fail";
  // Added together with ERROR_MESSAGE to each event that SendTrackingAdsEvent reports, not just to
  // failures, so the presence of this parameter does not mark an error.
  static constexpr const char* ERROR_CODE = "error_code";
  static constexpr const char* ERROR_MESSAGE = "error_message";
  // The wire text is move_len, which cannot be derived from the constant's name; look for that
  // text when matching received events.
  static constexpr const char* MOVE_WOOL = "move_len";
  static constexpr const char* DAILY_GIFT_IMPRESSION = "daily_gift_impression";
  static constexpr const char* CHECK_IN_DAY = "check_in_day";
  static constexpr const char* CLICK_DAILY_GIFT = "click_daily_gift";
  static constexpr const char* EARN_DAILY_GIFT = "earn_daily_gift";
  static constexpr const char* DAILYGIFT_NEXTDAY = "dailygift_nextday";
  static constexpr const char* CLAIMACTION = "claim";
  static constexpr const char* GET_X2 = "get_x2";
  static constexpr const char* NEXT_DAY = "next_day";
  static constexpr const char* NO_ACTION = "no_action";
  static constexpr const char* LAST_HEART = "last_heart";
  static constexpr const char* SPEND_HEART = "spend_heart";
  static constexpr const char* EARN_HEART = "earn_heart";
  static constexpr const char* POPUP_REFILL = "popup_refill";
  static constexpr const char* CLICK_ICON_HEART = "click_icon_heart";
  static constexpr const char* CLICK_HELPER_PACK = "click_helper_pack";
  static constexpr const char* ID_PACK = "id_pack";
  static constexpr const char* SHOW_POPUP_STARTER_PACK = "show_popup_starter_pack";
  static constexpr const char* CLICK_ICON_STARTER_PACK = "click_icon_starter_pack";
  static constexpr const char* CLICK_ICON_NO_ADS = "click_icon_no_ads";
  static constexpr const char* OPEN_SETTING = "open_setting";

  // Ads.
  static constexpr const char* AD_IMPRESSION = "ad_impression";
  static constexpr const char* AD_PLATFORM = "ad_platform";
  static constexpr const char* AD_SOURCE = "ad_source";
  static constexpr const char* AD_UNIT_NAME = "ad_unit_name";
  static constexpr const char* AD_FORMAT = "ad_format";
  // Shares the text "value" with VALUE below. One event must not carry both, as that would be a
  // single parameter name with two values.
  static constexpr const char* AD_REVENUE = "value";
  static constexpr const char* REVENUE_PRECISION = "precision";
  static constexpr const char* PLACEMENT = "placement";
  // Both ad events built in AnalyticsManager send the fixed text USD under this name, next to the
  // revenue.
  static constexpr const char* CURRENCY = "currency";
  static constexpr const char* AD_SESSION_ID = "ad_session_id";
  static constexpr const char* AD_DISPLAY = "ad_display";

  // Session, loading and levels.
  static constexpr const char* LOGIN = "login";
  static constexpr const char* LOGIN_LOADING_STEP = "login_loading_step";
  static constexpr const char* STEP_NAME = "step_name";
  static constexpr const char* STEP_NUMBER = "step_number";
  static constexpr const char* STATUS_CODE = "status_code";
  static constexpr const char* NEW_ACCOUNT = "new_account";
  // The user property with the same text is set from a literal in
  // AnalyticsManager::TrackingFirstLogin, so editing this constant leaves the property as it was.
  // The same goes for current_stage, timeline_id, era_id and current_stage_reset.
  static constexpr const char* DEVICE_ID = "device_id";
  static constexpr const char* SCENE_LOAD = "scene_load";
  static constexpr const char* SCENE_NAME = "scene_name";
  static constexpr const char* TUTORIAL_STEP = "tut_step";
  static constexpr const char* TUT_NAME = "tut_name";
  static constexpr const char* GAME_START = "game_start";
  static constexpr const char* GAME_END = "game_end";
  static constexpr const char* PLAY_ID = "play_id";
  // In the ad events this is filled from StageValuesFor: the level just ended for the two
  // end-of-level placements, the player's present position for the others. ERA_ID, TIMELINE_ID,
  // CURRENT_STAGE_RESET and LOOP_ERA_NUMBER come from the same snapshot, so the five agree with
  // one another.
  static constexpr const char* CURRENT_STAGE = "current_stage";
  static constexpr const char* CURRENCY_VALUE = "currency_value";
  static constexpr const char* TIMELINE_ID = "timeline_id";
  static constexpr const char* ERA_ID = "era_id";
  static constexpr const char* CURRENT_STAGE_RESET = "current_stage_reset";
  static constexpr const char* LOOP_ERA_NUMBER = "loop_era_number";
  static constexpr const char* MODE_PLAY = "mode_play";
  static constexpr const char* ITEM_UPGRADES = "item_upgrades";
  static constexpr const char* GAME_RESULT = "game_result";
  static constexpr const char* PROGRESS = "progress";
  static constexpr const char* INGAME_TIME = "ingame_time";
  static constexpr const char* PILLAR = "pillar";
  static constexpr const char* ITEM_NAME = "item_name";
  static constexpr const char* ITEM_LEVEL = "item_level";
  static constexpr const char* ITEM_PRICE = "item_price";
  static constexpr const char* INGAME_DEATH = "ingame_death";
  static constexpr const char* INGAME_REVIVE = "ingame_revive";
  static constexpr const char* STAGE_ID = "stage_id";
  static constexpr const char* PRELOSE_COUNT = "prelose_count";
  static constexpr const char* REVIVE_COUNT = "revive_count";
  static constexpr const char* CONSUMABLE_ITEM_USE = "consumable_item_use";
  static constexpr const char* CONSUMABLE_ITEM_EARN = "consumable_item_earn";
  static constexpr const char* GAME_MODE = "game_mode";
  static constexpr const char* QUANTITY = "quantity";
  static constexpr const char* SOURCE = "source";

  // Currencies.
  static constexpr const char* EARN_VIRTUAL_CURRENCY = "earn_virtual_currency";
  static constexpr const char* SPEND_VIRTUAL_CURRENCY = "spend_virtual_currency";
  static constexpr const char* VIRTUAL_CURRENCY_NAME = "virtual_currency_name";
  static constexpr const char* VALUE = "value";
  static constexpr const char* PLACEMENT_DETAILS = "placement_details";
  static constexpr const char* BALANCE_BEFORE = "balance_before";
  static constexpr const char* BALANCE_AFTER = "balance_after";

  // Play time and ad counts.
  static constexpr const char* PLAYTIME_MINUTES = "playtime_minutes";
  static constexpr const char* DAY_PLAY_COUNT = "day_play_count";
  static constexpr const char* BANNER_COUNT = "banner_count";
  static constexpr const char* REWARDED_COUNT = "rewarded_count";
  static constexpr const char* INTERSTITIAL_COUNT = "interstitial_count";
  static constexpr const char* ADS_COUNT = "ads_count";
  static constexpr const char* TRACKING_NUMBER = "tracking_number";

  // Purchases.
  static constexpr const char* IAP_PURCHASE = "iap_purchase";
  static constexpr const char* PRICE = "price";
  static constexpr const char* PRODUCT_ID = "product_id";
  static constexpr const char* ORDER_ID = "order_id";
  static constexpr const char* TIMELOCAL = "time_local";
  // The capitals belong to the wire text, unlike in the other names here; whoever matches the text
  // exactly needs them.
  static constexpr const char* TIMEUTC = "time_UTC";
  static constexpr const char* TIMEZONE = "timezone";
  static constexpr const char* STATUS = "status";
  static constexpr const char* FAILURE_REASON = "failure_reason";

  // Events without parameters and attribution.
  static constexpr const char* EVENT_NAME = "event_name";
  static constexpr const char* ACTION = "action";
  // Sent by OnAttributionChanged with the tracker, referrer and cost fields of the record;
  // network, campaign, adgroup, creative and click label travel as user properties instead.
  static constexpr const char* CALLBACK_ATTRIO_ATRIBUTES = "callback_attrio_atributes";
};
