/*
 * Builds schedule entries, derives their notification ids and checks them once loaded. The id
 * comes from weekday, hour and minute alone, so it stays the same between runs and a later login
 * can find the notification an earlier one scheduled. That works only while the ranges hold and no
 * two enabled entries share a time, which OnLoaded checks.
 */
#include "services/NotificationScheduleSO.h"

#include <map>

#include "engine/reflect/FieldCodecs.h"

NotificationScheduleSO::Entry NotificationScheduleSO::Entry::Create(DayOfWeek day, int hour, int minute,
                                                                    bool isMorning, const std::string* titleKey,
                                                                    const std::string* descriptionKey,
                                                                    bool enabled) {
  Entry e;
  e._day = day;
  e._hour = hour;
  e._minute = minute;
  e._isMorning = isMorning;
  e._titleI2Key = titleKey ? *titleKey : std::string();
  e._descriptionI2Key = descriptionKey ? *descriptionKey : std::string();
  e._enabled = enabled;
  return e;
}

// Hour and minute together reach at most 2359, below the 10000 step between days, so valid times
// cannot run into another day's ids.
int NotificationScheduleSO::IdOf(const Entry& e) {
  return 20000 + static_cast<int>(e.Day()) * 10000 + e.Hour() * 100 + e.Minute();
}

// Ranges are checked for disabled entries too, but those are left out of the duplicate test, since
// they are not scheduled.
void NotificationScheduleSO::OnLoaded(const ConfigCheck& c) const {
  std::map<int, std::size_t> enabledIds;
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    const Entry& e = _entries[i];
    const std::string at = "_entries[" + std::to_string(i) + "]";
    const int day = static_cast<int>(e.Day());
    if (day < 0 || day > 6) c.Fail(at + "._day", "must be a weekday, Sunday 0 to Saturday 6");
    if (e.Hour() < 0 || e.Hour() > 23) c.Fail(at + "._hour", "must be 0 to 23, not " + std::to_string(e.Hour()));
    if (e.Minute() < 0 || e.Minute() > 59)
      c.Fail(at + "._minute", "must be 0 to 59, not " + std::to_string(e.Minute()));
    if (!e.Enabled()) continue;
    // The map keeps the first index for an id, so the message names the earlier entry.
    const auto [it, added] = enabledIds.emplace(IdOf(e), i);
    if (!added)
      c.Fail(at, "has the same weekday and time (id " + std::to_string(IdOf(e)) + ") as _entries[" +
                     std::to_string(it->second) + "]");
  }
}

void NotificationScheduleSO::Entry::Fields(eng::FieldTable<Entry>& t) {
  ENG_FIELD_LIST(t, _day, _hour, _minute, _isMorning, _titleI2Key, _descriptionI2Key, _enabled);
}

void NotificationScheduleSO::Fields(eng::FieldTable<NotificationScheduleSO>& t) {
  ENG_FIELD_LIST(t, _weeklyRepeat, _entries);
}

DOVALETH_CONFIG_READER(NotificationScheduleSO);
