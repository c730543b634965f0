/*
 * Turns the remote campaign text into override records. Parse checks the outer object, then passes
 * each non-null entry of UserCamps to FromJson, which fills one record member by member through
 * Read. A value that cannot be converted throws out of the whole parse, so the caller gets either
 * every entry or none.
 */
#include "services/UserCampData.h"

#include <stdexcept>

#include "engine/reflect/FieldCodecs.h"
#include "services/UserCampRemoteConfig.h"
#include "engine/reflect/JsonLimits.h"

namespace {
// The value already in out is the field's unset mark, so a missing or null member must leave it
// untouched: without use_webshop the field stays -1, while an explicit 0 is stored as 0.
template <typename T>
void Read(const nlohmann::ordered_json& j, const char* name, T& out) {
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return;
  out = it->get<T>();
}
}  // namespace

UserCampData UserCampData::FromJson(const nlohmann::ordered_json& j) {
  if (!j.is_object()) throw std::invalid_argument("a campaign record must be an object");
  UserCampData d;
  Read(j, "interval_inter_ads_android", d.interval_inter_ads_android);
  Read(j, "interval_inter_ads_ios", d.interval_inter_ads_ios);
  Read(j, "inter_after_reward_time", d.inter_after_reward_time);
  Read(j, "level_show_inter_ads_android", d.level_show_inter_ads_android);
  Read(j, "level_show_inter_ads_ios", d.level_show_inter_ads_ios);
  Read(j, "start_heart_system_level", d.start_heart_system_level);
  Read(j, "max_daily_rewarded_ads_victory", d.max_daily_rewarded_ads_victory);
  Read(j, "victory_gem_purchase_price", d.victory_gem_purchase_price);
  Read(j, "weekend_sale_available", d.weekend_sale_available);
  Read(j, "weekend_sale_days", d.weekend_sale_days);
  Read(j, "weekend_sale_days_ios", d.weekend_sale_days_ios);
  Read(j, "offer_1p1_follow_weekend_sale", d.offer_1p1_follow_weekend_sale);
  Read(j, "inter_level_interval_android", d.inter_level_interval_android);
  Read(j, "inter_level_interval_ios", d.inter_level_interval_ios);
  Read(j, "use_webshop", d.use_webshop);
  Read(j, "use_webshop_ios", d.use_webshop_ios);
  return d;
}

UserCampRemoteConfig UserCampRemoteConfig::Parse(const std::string& text) {
  const auto j = eng::ParseJsonChecked<nlohmann::ordered_json>(text);
  if (!j.is_object()) throw std::invalid_argument("the campaign overrides must be an object");
  UserCampRemoteConfig out;
  auto it = j.find("UserCamps");
  if (it == j.end() || it->is_null()) {
    // The member starts as an empty list, so it has to be reset here to keep "no UserCamps"
    // distinct from "UserCamps": {}, which yields a present but empty list.
    out.UserCamps.reset();
    return out;
  }
  if (!it->is_object()) throw std::invalid_argument("UserCamps must be an object");
  for (auto e = it->begin(); e != it->end(); ++e) {
    std::optional<UserCampData> rec;
    // A null record still gets an entry, with its key and an empty optional.
    if (!e->is_null()) rec = UserCampData::FromJson(*e);
    out.UserCamps->emplace_back(e.key(), std::move(rec));
  }
  return out;
}
