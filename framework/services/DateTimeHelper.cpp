/*
 * Converts moments to and from text, formats durations and runs countdowns. Reading goes from a
 * strict fixed-width parser to a more lenient one, and both end in Join, which alone decides
 * whether the fields form a real date. Formatting splits a duration into signed parts through
 * Components and glues the wanted ones together with Append. The countdown feeds the remaining
 * time through the same formatter each frame.
 */
#include "framework/services/DateTimeHelper.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/async/Waits.h"


namespace {
using namespace std::chrono;

// Refuses impossible fields instead of rolling them over: 2023-02-29, hour 24 and second 60 all
// give nullopt.
std::optional<UtcDateTime> Join(int y, int mo, int d, int h, int mi, int s, long long nanos) {
  if (mo < 1 || mo > 12 || y < 1 || y > 9999 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (d < 1 || !ymd.ok()) return std::nullopt;
  eng::DateTimeFields f;
  f.year = y;
  f.month = mo;
  f.day = d;
  f.hour = h;
  f.minute = mi;
  f.second = s;
  // The fraction is kept in 100 ns ticks, so 250,000,000 ns becomes 2,500,000 and anything finer
  // is cut off.
  f.ticks = static_cast<int>(nanos / 100);
  return UtcDateTime::FromFields(f);
}

// Reads exactly `n` ASCII digits.
bool Digits(std::string_view s, std::size_t& pos, std::size_t n, int& out) {
  // `pos` and `out` are written only after all digits have matched, so a failed read leaves both
  // unchanged.
  if (pos + n > s.size()) return false;
  int v = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = s[pos + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  pos += n;
  out = v;
  return true;
}

bool Lit(std::string_view s, std::size_t& pos, char c) {
  if (pos < s.size() && s[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

// Sign-aware "at least two digits", as a D2 pattern writes it ("-05").
std::string D2(long long v) { return v < 0 ? fmt::format("-{:02}", -v) : fmt::format("{:02}", v); }

struct Parts {
  long long d, h, m, s;
};
Parts Components(TimeSpan span) {
  // Whole seconds toward zero; every component carries the duration's sign.
  const long long total = duration_cast<seconds>(span).count();
  // 90,061 s gives 1 day, 1 hour, 1 minute, 1 second; -90 s gives minute -1 and second -30.
  return Parts{total / 86400, total / 3600 % 24, total / 60 % 60, total % 60};
}

void Append(std::string& out, const std::string& part) {
  // The colon goes only between parts, so skipped leading units leave no stray separator.
  if (!out.empty()) out += ':';
  out += part;
}
}  // namespace

std::string DateTimeHelper::ToDefaultString(UtcDateTime dateTime) {
  // Earlier moments are written as 2000-01-01 00:00:00, so the "no date set" marker does not
  // survive being written by this method.
  if (dateTime < MinDateTime) dateTime = MinDateTime;
  const eng::DateTimeFields c = dateTime.Fields();
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", c.year, c.month, c.day, c.hour, c.minute, c.second);
}

std::string DateTimeHelper::ToRoundTripString(UtcDateTime utc, std::chrono::minutes offset) {
  const eng::DateTimeFields c = (utc + offset).Fields();
  const long long total = offset.count();
  // The sign is printed on its own, so hours and minutes must come from the absolute value: -210
  // gives "-03:30".
  const long long a = total < 0 ? -total : total;
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}{:02}:{:02}", c.year, c.month, c.day, c.hour, c.minute,
                     c.second, c.ticks, total < 0 ? '-' : '+', a / 60, a % 60);
}

std::string DateTimeHelper::ToDefaultDateString(UtcDateTime dateTime) {
  if (dateTime < MinDateTime) dateTime = MinDateTime;
  const eng::DateTimeFields c = dateTime.Fields();
  return fmt::format("{:04}-{:02}-{:02}", c.year, c.month, c.day);
}

namespace {
std::optional<UtcDateTime> ParseExactMoment(std::string_view s, bool withTime) {
  std::size_t p = 0;
  int y, mo, d, h = 0, mi = 0, sec = 0;
  if (!Digits(s, p, 4, y) || !Lit(s, p, '-') || !Digits(s, p, 2, mo) || !Lit(s, p, '-') || !Digits(s, p, 2, d)) return std::nullopt;
  if (withTime) {
    if (!Lit(s, p, ' ') || !Digits(s, p, 2, h) || !Lit(s, p, ':') || !Digits(s, p, 2, mi) || !Lit(s, p, ':') ||
        !Digits(s, p, 2, sec))
      return std::nullopt;
  }
  // The whole text must match; trailing characters, even a space, leave it to the general parser.
  if (p != s.size()) return std::nullopt;
  return Join(y, mo, d, h, mi, sec, 0);
}
}  // namespace

std::optional<UtcDateTime> DateTimeHelper::ParseGeneral(std::string_view text, bool adjustToUniversal) {
  // Surrounding white space is allowed by the general reader.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  std::size_t p = 0;
  int y, mo, d, h = 0, mi = 0, sec = 0;
  long long nanos = 0;
  if (!Digits(text, p, 4, y)) return std::nullopt;
  // The first separator found must also be the second: "2024/03/05" is read, "2024-03/05" is
  // refused.
  const char sep = p < text.size() ? text[p] : '\0';
  if (sep != '-' && sep != '/') return std::nullopt;
  ++p;
  if (!Digits(text, p, 2, mo) || !Lit(text, p, sep) || !Digits(text, p, 2, d)) return std::nullopt;
  if (p < text.size() && (text[p] == 'T' || text[p] == ' ')) {
    ++p;
    if (!Digits(text, p, 2, h) || !Lit(text, p, ':') || !Digits(text, p, 2, mi)) return std::nullopt;
    if (Lit(text, p, ':')) {
      if (!Digits(text, p, 2, sec)) return std::nullopt;
      if (Lit(text, p, '.') || Lit(text, p, ',')) {
        // The first fraction digit is worth 100,000,000 ns, so ".25" adds 250,000,000. After nine
        // digits the scale is 0, and further digits are consumed without effect.
        long long scale = 100000000;
        std::size_t start = p;
        while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
          if (scale > 0) nanos += (text[p] - '0') * scale;
          scale /= 10;
          ++p;
        }
        // A point or comma needs at least one digit after it.
        if (p == start) return std::nullopt;
      }
    }
  }
  long long offsetMinutes = 0;
  if (p < text.size()) {
    if (text[p] == 'Z' || text[p] == 'z') {
      ++p;
    } else if (text[p] == '+' || text[p] == '-') {
      const int sign = text[p] == '-' ? -1 : 1;
      ++p;
      int oh = 0, om = 0;
      if (!Digits(text, p, 2, oh)) return std::nullopt;
      // The colon is optional, but once present it must be followed by minutes: "+07" and "+0700"
      // are read, "+07:" is refused.
      if (Lit(text, p, ':')) {
        if (!Digits(text, p, 2, om)) return std::nullopt;
      } else if (p < text.size()) {
        if (!Digits(text, p, 2, om)) return std::nullopt;
      }
      if (oh > 14 || om > 59) return std::nullopt;
      offsetMinutes = sign * (oh * 60 + om);
    } else {
      return std::nullopt;
    }
  }
  if (p != text.size()) return std::nullopt;
  auto t = Join(y, mo, d, h, mi, sec, nanos);
  if (!t) return std::nullopt;
  // Local time is UTC plus the offset, so it is subtracted: 17:00 at "+07:00" becomes 10:00 UTC.
  // The date may change with it.
  if (adjustToUniversal) *t -= minutes(offsetMinutes);
  return t;
}

UtcDateTime DateTimeHelper::ToDefaultDateTime(std::string_view s) {
  if (s.empty()) return MinDateTime;
  if (auto t = ParseExactMoment(s, true)) return *t;
  if (auto t = ParseGeneral(s, true)) return *t;
  if (auto t = ParseGeneral(s, false)) return *t;
  return MinDateTime;
}

// A text that also carries a time fails the exact day form and goes to the general parser, which
// keeps its time of day.
UtcDateTime DateTimeHelper::ToDefaultDate(std::string_view s) {
  if (s.empty()) return MinDateTime;
  if (auto t = ParseExactMoment(s, false)) return *t;
  if (auto t = ParseGeneral(s, true)) return *t;
  if (auto t = ParseGeneral(s, false)) return *t;
  return MinDateTime;
}

std::string DateTimeHelper::FormatTime(TimeSpan span, TimeDisplayFormat format) {
  const auto [d, h, m, s] = Components(span);
  const bool dp = d > 0, hp = h > 0, mp = m > 0;
  std::string out;
  switch (format) {
    case TimeDisplayFormat::Standard:
      // Below one minute only the seconds are shown, so zero reads "00s". Once a larger unit is
      // positive, all units below it appear: 3,605 s gives "01h:00m:05s". A negative duration
      // shorter than a minute matches nothing and gives an empty text.
      if (d == 0 && h == 0 && m == 0 && s >= 0) return D2(s) + "s";
      if (d >= 1) Append(out, fmt::format("{}d", d));
      if (dp || hp) Append(out, D2(h) + "h");
      if (dp || hp || mp) Append(out, D2(m) + "m");
      if (dp || hp || mp || s >= 1) Append(out, D2(s) + "s");
      return out;
    case TimeDisplayFormat::Compact:
      // Minutes are kept even when zero, so the text has at least two parts: 7 s gives "00:07", 65
      // s gives "01:05".
      if (d == 0 && h == 0 && m == 0 && s >= 0) return "00:" + D2(s);
      if (d >= 1) Append(out, fmt::format("{}", d));
      if (dp || hp) Append(out, D2(h));
      Append(out, D2(m));
      if (dp || hp || mp || s >= 1) Append(out, D2(s));
      return out;
    case TimeDisplayFormat::DayHourMinute:
      // Seconds are dropped, not rounded: 59 s reads "0d:00h:00m".
      return fmt::format("{}d:{}h:{}m", d, D2(h), D2(m));
    case TimeDisplayFormat::LessStandard:
      // Zero units are skipped, days hide minutes and seconds, and hours hide seconds: 3,605 s
      // gives "1h". A zero duration gives an empty text.
      if (d >= 1) Append(out, fmt::format("{}d", d));
      if (h >= 1) Append(out, fmt::format("{}h", h));
      if (m >= 1 && d == 0) Append(out, fmt::format("{}m", m));
      if (s >= 1 && d == 0 && h == 0) Append(out, fmt::format("{}s", s));
      return out;
  }
  return out;
}

std::string DateTimeHelper::FormatTime(TimeSpan span, int n, bool timeChar) {
  const auto [d, h, m, s] = Components(span);
  std::string out;
  const char* unit[] = {"d", "h", "m", "s"};
  // `n` is the number of units still allowed, and only a printed unit uses one up. With n = 2 and
  // unit letters, 86,460 s gives "1d:1m": the zero hours cost nothing.
  if (n >= 1 && d >= 1) {
    Append(out, fmt::format("{}", d) + (timeChar ? unit[0] : ""));
    --n;
  }
  if (h >= 1 && n >= 1) {
    Append(out, fmt::format("{}", h) + (timeChar ? unit[1] : ""));
    --n;
  }
  if (m >= 1 && n >= 1) {
    Append(out, fmt::format("{}", m) + (timeChar ? unit[2] : ""));
    --n;
  }
  if (s >= 1 && n >= 1) Append(out, fmt::format("{:02}", s) + (timeChar ? unit[3] : ""));
  return out;
}

std::string DateTimeHelper::GetTimeZone() {
  const double hoursOffset = static_cast<double>(eng::GetClock().LocalOffset().count()) / 60.0;
  // A negative number brings its own minus sign, so only the plus is added: 330 minutes gives
  // "GMT+5.50".
  return fmt::format("GMT{}{:.2f}", hoursOffset >= 0 ? "+" : "", hoursOffset);
}

// The parameters are taken by value because the coroutine uses them again after each suspension,
// when the caller's own objects may be gone.
eng::Task<void> DateTimeHelper::CountDownTask(UtcDateTime nextTime, std::function<void(const std::string&)> countDown,
                                              std::function<void()> action, eng::CancellationToken token,
                                              TimeDisplayFormat displayFormat) {
  if (token.IsCancellationRequested()) co_return;
  while (true) {
    // The remaining time comes from the clock on every pass, so slow or skipped frames add no
    // drift.
    const UtcDateTime now = eng::UtcNow();
    if (now >= nextTime) {
      // The last text is "00:00" whatever the display format, and it is shown before `action`
      // runs.
      if (countDown) countDown("00:00");
      if (action) action();
      co_return;
    }
    if (countDown) countDown(FormatTime(nextTime - now, displayFormat));
    bool canceled = false;
    try {
      // Only the wait sits inside the try, so an exception thrown by a callback still leaves the
      // task as a failure.
      auto wait = eng::NextFrame(token);
      co_await wait;
    } catch (const eng::OperationCanceled&) {
      canceled = true;
    }
    // The token is tested again in case it was cancelled without the wait throwing; no callback
    // follows either way.
    if (canceled || token.IsCancellationRequested()) co_return;
  }
}
