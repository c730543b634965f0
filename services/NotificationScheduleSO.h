#pragma once
// The weekly reminders: weekday-and-time entries with the localisation keys of their title and
// text (assets/config/misc/NotificationSchedule.json).
#include <cstdint>
#include <string>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "engine/core/EnumTable.h"

ENG_ENUM(DayOfWeek, std::int32_t, Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5,
         Saturday = 6)

struct NotificationScheduleSO {
  static constexpr const char* AssetType = "NotificationScheduleSO";

  class Entry {
   public:
    DayOfWeek _day = DayOfWeek::Monday;
    std::int32_t _hour = 8;
    std::int32_t _minute = 0;
    bool _isMorning = true;  // how the entry was authored; the scheduler does not read it
    std::string _titleI2Key;
    std::string _descriptionI2Key;
    bool _enabled = true;

    DayOfWeek Day() const { return _day; }
    int Hour() const { return _hour; }
    int Minute() const { return _minute; }
    bool IsMorning() const { return _isMorning; }
    const std::string& TitleI2Key() const { return _titleI2Key; }
    const std::string& DescriptionI2Key() const { return _descriptionI2Key; }
    bool Enabled() const { return _enabled; }

    // An absent key is empty.
    static Entry Create(DayOfWeek day, int hour, int minute, bool isMorning, const std::string* titleKey,
                        const std::string* descriptionKey, bool enabled);
    static void Fields(eng::FieldTable<Entry>& t);
  };

  bool _weeklyRepeat = true;
  std::vector<Entry> _entries;

  bool WeeklyRepeat() const { return _weeklyRepeat; }
  const std::vector<Entry>& Entries() const { return _entries; }
  void ClearEntries() { _entries.clear(); }
  void AddEntry(const Entry* entry) {
    if (entry) _entries.push_back(*entry);
  }
  void SetWeeklyRepeat(bool value) { _weeklyRepeat = value; }

  // The id the platform knows an entry's notification by: 20000 + day * 10000 + hour * 100 +
  // minute (Sunday 08:30 is 20830, Saturday 23:59 is 82359).
  static int IdOf(const Entry& entry);

  // Hours and minutes out of range would give impossible times and ids colliding with another
  // entry's (minute 60 of 8 o'clock is 9:00's id); two enabled entries with one id would
  // replace each other's notification. Both fail the load, naming the entry.
  void OnLoaded(const ConfigCheck& c) const;
  static void Fields(eng::FieldTable<NotificationScheduleSO>& t);
};

DOVALETH_CONFIG_READER_EXTERN(NotificationScheduleSO);
