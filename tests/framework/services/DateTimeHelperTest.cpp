/*
 * Checks how moments and durations turn into text and back, how dates are changed part by part,
 * and how a countdown reports the time left. The text tests are mostly tables of input and
 * expected result, covering the calendar from year 1 to 9999, wider than the system clock type can
 * hold. The zone and countdown tests run in a headless world whose clock they control, so results
 * do not depend on the machine's time.
 */
#include "framework/services/DateTimeHelper.h"

#include <gtest/gtest.h>

#include <clocale>

#include "framework/services/DateTimeExtensions.h"
#include "support/HeadlessWorld.h"

namespace {
using namespace std::chrono;

UtcDateTime At(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
  return UtcDateTime::FromDate(year{y} / month{mo} / day{d}) + hours(h) + minutes(mi) + seconds(s);
}
TimeSpan Dur(long long d, long long h, long long m, long long s, long long ms = 0) {
  return duration_cast<TimeSpan>(days(d) + hours(h) + minutes(m) + seconds(s) + milliseconds(ms));
}

TEST(DateTimeHelperTest, WritesTheFixedFormsAndClampsEarlyMoments) {
  // The fraction is cut, not rounded up. Writing also raises anything before 2000-01-01 to that
  // date, so earlier moments do not survive a round trip through this text.
  EXPECT_EQ(DateTimeHelper::ToDefaultString(At(2024, 3, 5, 14, 7, 9) + milliseconds(999)), "2024-03-05 14:07:09");
  EXPECT_EQ(DateTimeHelper::ToDefaultString(At(1999, 12, 31, 23, 59, 59)), "2000-01-01 00:00:00");
  EXPECT_EQ(DateTimeHelper::ToDefaultDateString(At(2024, 3, 5, 14, 7, 9)), "2024-03-05");
  // Another device language changes nothing.
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  EXPECT_EQ(DateTimeHelper::ToDefaultString(At(2024, 3, 5, 14, 7, 9)), "2024-03-05 14:07:09");
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_ALL, "C");
}

TEST(DateTimeHelperTest, TheRoundTripTextIsLocalWithSevenFractionDigitsAndReadsBackToTheSameInstant) {
  // The offset is added to the UTC moment to get the local text, which can change the date: 20:15
  // on 1 March plus 5:45 gives 02:00 on 2 March. Reading subtracts it again.
  struct Case {
    UtcDateTime utc;
    minutes offset;
    std::string text;
  } cases[] = {
      {At(2026, 1, 5, 10), hours(7), "2026-01-05T17:00:00.0000000+07:00"},
      {At(2026, 1, 5, 1, 30) + microseconds(123456), -hours(3) - minutes(30), "2026-01-04T22:00:00.1234560-03:30"},
      {At(2026, 12, 31, 23, 59, 59), minutes(0), "2026-12-31T23:59:59.0000000+00:00"},
      {At(2026, 3, 1, 20, 15), hours(5) + minutes(45), "2026-03-02T02:00:00.0000000+05:45"},
  };
  for (const auto& c : cases) {
    const std::string text = DateTimeHelper::ToRoundTripString(c.utc, c.offset);
    EXPECT_EQ(text, c.text);
    const auto back = DateTimeHelper::ParseGeneral(text, true);
    // Must stop the test on failure, since the next line dereferences the result.
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back->Ticks(), c.utc.Ticks()) << text;
  }
}

TEST(DateTimeHelperTest, ReadsTextsAsUtcAndConvertsOnlyOffsets) {
  struct Case {
    const char* text;
    UtcDateTime expected;
  };
  // Without an offset the text is taken as UTC; with one, the offset is subtracted, so 01:00 at
  // -03:30 becomes 04:30. Unreadable text, a day that does not exist such as 30 February, and
  // years outside 1 to 9999 give MinDateTime instead of an error.
  const Case cases[] = {
      {"2024-03-05 14:07:09", At(2024, 3, 5, 14, 7, 9)},
      {"", DateTimeHelper::MinDateTime},
      {"no date here", DateTimeHelper::MinDateTime},
      {"2024-02-30 10:00:00", DateTimeHelper::MinDateTime},
      {"2024-03-05T14:07:09+07:00", At(2024, 3, 5, 7, 7, 9)},
      {"2024-03-05T01:00:00-03:30", At(2024, 3, 5, 4, 30, 0)},
      {"2024-03-05T14:07:09Z", At(2024, 3, 5, 14, 7, 9)},
      {"2024-03-05T14:07", At(2024, 3, 5, 14, 7, 0)},
      {" 2024-03-05 14:07:09 ", At(2024, 3, 5, 14, 7, 9)},  // the general reader allows spaces
      {"2024/03/05", At(2024, 3, 5)},
      // The whole calendar, beyond the clock's 1678-2262: its ends are markers in records.
      {"0001-01-01 00:00:00", UtcDateTime::MinValue()},
      {"9999-12-31 23:59:59", At(9999, 12, 31, 23, 59, 59)},
      {"2300-06-01 12:00:00", At(2300, 6, 1, 12, 0, 0)},
      {"1600-01-01 00:00:00", At(1600, 1, 1)},
      {"9999-12-31T23:59:59Z", At(9999, 12, 31, 23, 59, 59)},
      {"0001-01-01T05:00:00+05:00", UtcDateTime::MinValue()},
      {"10000-01-01 00:00:00", DateTimeHelper::MinDateTime},
      {"0000-12-31 00:00:00", DateTimeHelper::MinDateTime},
  };
  for (const auto& c : cases) EXPECT_EQ(DateTimeHelper::ToDefaultDateTime(c.text), c.expected) << c.text;
  const std::string* none = nullptr;
  EXPECT_EQ(DateTimeHelper::ToDefaultDateTime(none), DateTimeHelper::MinDateTime);
  EXPECT_EQ(DateTimeHelper::ToDefaultDate("2024-03-05"), At(2024, 3, 5));
  EXPECT_EQ(DateTimeHelper::ToDefaultDate("garbage"), DateTimeHelper::MinDateTime);
  // Reading does not clamp as writing does: a valid early date comes back as it stands.
  EXPECT_EQ(DateTimeHelper::ToDefaultDate("0001-01-01"), UtcDateTime::MinValue());
  EXPECT_EQ(DateTimeHelper::ToDefaultDate("9999-12-31"), At(9999, 12, 31));
  // Far dates stay in the future and past the clock, early ones in the past.
  EXPECT_GT(DateTimeHelper::ToDefaultDateTime("9999-12-31 23:59:59"), UtcDateTime(eng::UtcTime{} + hours(24 * 365 * 60)));
  EXPECT_GT(DateTimeHelper::ToDefaultDateTime("2300-01-01 00:00:00"), DateTimeHelper::ToDefaultDateTime("2262-01-01 00:00:00"));
  EXPECT_LT(DateTimeHelper::ToDefaultDate("1600-01-01"), DateTimeHelper::MinDateTime);
  EXPECT_TRUE(DateTimeHelper::IsNoDateSet(DateTimeHelper::ToDefaultDate("0001-01-01")));
  // Unreadable text falls back to MinDateTime, which is not the "no date" marker; 0001-01-01 is.
  // Callers can therefore not use IsNoDateSet to detect a failed read.
  EXPECT_FALSE(DateTimeHelper::IsNoDateSet(DateTimeHelper::ToDefaultDate("unreadable")));
  // Round trips, to the ends of the calendar.
  for (const UtcDateTime t : {At(2031, 7, 1, 23, 0, 1), At(2300, 1, 1), At(9999, 12, 31, 23, 59, 59)})
    EXPECT_EQ(DateTimeHelper::ToDefaultDateTime(DateTimeHelper::ToDefaultString(t)), t);
  EXPECT_EQ(DateTimeHelper::ToDefaultString(At(9999, 12, 31, 23, 59, 59)), "9999-12-31 23:59:59");
  EXPECT_EQ(DateTimeHelper::ToDefaultDateString(At(2300, 2, 28) + days(1)), "2300-03-01");  // 2300 is no leap year
}

TEST(DateTimeHelperTest, MomentsMeetTheClockAndSaturateAtTheCalendarsEnds) {
  const eng::UtcTime clock = eng::UtcTime{} + seconds(1767607200);  // 2026-01-05 10:00:00
  const UtcDateTime moment = clock;
  EXPECT_EQ(DateTimeHelper::ToDefaultString(moment), "2026-01-05 10:00:00");
  EXPECT_EQ(moment.ToUtcTime(), clock);
  EXPECT_TRUE(clock < At(9999, 1, 1));
  EXPECT_TRUE(clock > UtcDateTime::MinValue());
  EXPECT_EQ(At(9999, 12, 31) - At(9999, 12, 30), TimeSpan(hours(24)));
  EXPECT_EQ(UtcDateTime::MaxValue() + days(30), UtcDateTime::MaxValue());
  EXPECT_EQ(UtcDateTime::MinValue() - seconds(1), UtcDateTime::MinValue());
  // Beyond the clock's range the way back stops at the clock's end instead of wrapping.
  EXPECT_GT(At(9999, 1, 1).ToUtcTime(), clock);
  // A wrapped value could land after 2026, so comparing with the clock shows that the low end
  // holds.
  EXPECT_LT(UtcDateTime::MinValue().ToUtcTime(), clock);
}

TEST(DateTimeHelperTest, DurationTextsByFormat) {
  using F = TimeDisplayFormat;
  struct Case {
    TimeSpan span;
    F format;
    const char* text;
  };
  // Standard starts at the largest non-zero part and then writes the lower ones even when zero, as
  // in 02h:00m:05s. Compact keeps at least minutes and seconds. DayHourMinute writes its three
  // parts in all cases and drops the seconds. LessStandard looks at the largest unit and the one
  // directly below it: 1d 0h 5m gives just "1d", because the zero hours are left out and the
  // minutes are not considered.
  const Case cases[] = {
      {Dur(1, 2, 3, 4), F::Standard, "1d:02h:03m:04s"},
      {Dur(0, 2, 0, 5), F::Standard, "02h:00m:05s"},
      {Dur(0, 0, 0, 45), F::Standard, "45s"},
      {Dur(0, 0, 0, 0), F::Standard, "00s"},
      {Dur(0, 1, 0, 0), F::Standard, "01h:00m:00s"},
      {Dur(1, 2, 3, 4), F::Compact, "1:02:03:04"},
      {Dur(0, 2, 3, 4), F::Compact, "02:03:04"},
      {Dur(0, 0, 3, 4), F::Compact, "03:04"},
      {Dur(0, 0, 0, 45), F::Compact, "00:45"},
      {Dur(0, 0, 0, 0), F::Compact, "00:00"},
      {Dur(0, 0, 0, 59, 900), F::Compact, "00:59"},
      {Dur(0, 1, 0, 0), F::Compact, "01:00:00"},
      {Dur(1, 2, 3, 4), F::DayHourMinute, "1d:02h:03m"},
      {Dur(0, 0, 0, 45), F::DayHourMinute, "0d:00h:00m"},
      {Dur(1, 2, 3, 0), F::LessStandard, "1d:2h"},
      {Dur(1, 0, 5, 0), F::LessStandard, "1d"},
      {Dur(1, 0, 0, 0), F::LessStandard, "1d"},
      {Dur(0, 2, 3, 4), F::LessStandard, "2h:3m"},
      {Dur(0, 0, 3, 4), F::LessStandard, "3m:4s"},
      {Dur(0, 0, 0, 0), F::LessStandard, ""},
      {Dur(0, 0, 0, -5), F::Standard, ""},  // negative: no part qualifies
  };
  for (const auto& c : cases)
    EXPECT_EQ(DateTimeHelper::FormatTime(c.span, c.format), c.text)
        << static_cast<int>(c.format) << " " << duration_cast<milliseconds>(c.span).count();
}

TEST(DateTimeHelperTest, DurationTextsByElementCount) {
  // Here zero parts are skipped without using up the count, so 1d 0h 5m 10s with two elements
  // gives days and minutes. The flag turns the unit letters on or off; seconds are padded to two
  // digits, the other parts are not.
  EXPECT_EQ(DateTimeHelper::FormatTime(Dur(1, 0, 5, 10), 2, true), "1d:5m");
  EXPECT_EQ(DateTimeHelper::FormatTime(Dur(0, 2, 5, 7), 3, false), "2:5:07");
  EXPECT_EQ(DateTimeHelper::FormatTime(Dur(0, 0, 0, 7), 1, true), "07s");
  EXPECT_EQ(DateTimeHelper::FormatTime(Dur(3, 4, 5, 6), 0, true), "");
}

TEST(DateTimeHelperTest, WithDate) {
  // The time of day is kept but cut to milliseconds, so 123456 microseconds become 123. Day 31 is
  // lowered to the last day of the new month, 29 or 28 in February, while a month or year out of
  // range throws.
  const UtcDateTime base = At(2024, 1, 31, 10, 20, 30) + microseconds(123456);
  EXPECT_EQ(DateTimeExtensions::WithDate(base, std::nullopt, 2), At(2024, 2, 29, 10, 20, 30) + milliseconds(123));
  EXPECT_EQ(DateTimeExtensions::WithDate(base, 2023, 2), At(2023, 2, 28, 10, 20, 30) + milliseconds(123));
  EXPECT_EQ(DateTimeExtensions::WithDate(base, std::nullopt, std::nullopt, 5), At(2024, 1, 5, 10, 20, 30) + milliseconds(123));
  EXPECT_THROW(DateTimeExtensions::WithDate(base, std::nullopt, 13), std::out_of_range);
  EXPECT_THROW(DateTimeExtensions::WithDate(base, 10000), std::out_of_range);
  // Years the clock cannot hold.
  EXPECT_EQ(DateTimeExtensions::WithDate(base, 2300), At(2300, 1, 31, 10, 20, 30) + milliseconds(123));
  EXPECT_EQ(DateTimeExtensions::WithDate(base, 1), At(1, 1, 31, 10, 20, 30) + milliseconds(123));
  EXPECT_EQ(DateTimeExtensions::WithDate(base, 9999, 12), At(9999, 12, 31, 10, 20, 30) + milliseconds(123));
}

using DateTimeZoneTest = testing_support::HeadlessWorld;
TEST_F(DateTimeZoneTest, TimeZoneText) {
  // The offset is written in hours with a decimal fraction, not minutes: -210 / 60 = -3.5 gives
  // "GMT-3.50".
  const std::pair<int, const char*> cases[] = {{0, "GMT+0.00"}, {-210, "GMT-3.50"}, {420, "GMT+7.00"}, {330, "GMT+5.50"}};
  for (auto [minutesOffset, text] : cases) {
    clock_->SetOffset(minutes(minutesOffset));
    EXPECT_EQ(DateTimeHelper::GetTimeZone(), text);
  }
}

}  // namespace

namespace {

class CountDownTest : public testing_support::HeadlessWorld {
 protected:
  std::vector<std::string> texts;
  int done = 0;
  // The callbacks capture the fixture, so a countdown must not call them after the test has ended.
  std::function<void(const std::string&)> Label() {
    return [this](const std::string& t) { texts.push_back(t); };
  }
  std::function<void()> Done() {
    return [this] { ++done; };
  }
};

TEST_F(CountDownTest, PastEndTimeFinishesInsideTheCall) {
  auto task = DateTimeHelper::CountDownTask(eng::UtcNow() - seconds(1), Label(), Done(), {}, TimeDisplayFormat::Standard);
  EXPECT_TRUE(task.IsSucceeded());
  // The final text is a fixed "00:00" whatever the format; Standard would write a zero span as
  // "00s".
  EXPECT_EQ(texts, std::vector<std::string>{"00:00"});
  EXPECT_EQ(done, 1);
}

TEST_F(CountDownTest, CountsOncePerFrameUntilTheEnd) {
  // From here only Advance moves the clock, so a frame by itself takes no time off the countdown.
  clock_->SetFollowFrames(false);
  auto task = DateTimeHelper::CountDownTask(eng::UtcNow() + seconds(3) - milliseconds(100), Label(), Done(), {},
                                            TimeDisplayFormat::Compact);
  EXPECT_EQ(texts, std::vector<std::string>{"00:02"});  // first pass inside the call
  Step();
  EXPECT_EQ(texts.size(), 2u);
  clock_->Advance(seconds(1));
  Step();
  clock_->Advance(seconds(5));
  Step();
  // The time left is 2.9 s, still 2.9 s after a frame without Advance, then 1.9 s, each cut to
  // whole seconds; the jump of 5 s passes the end.
  EXPECT_EQ(texts, (std::vector<std::string>{"00:02", "00:02", "00:01", "00:00"}));
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(task.IsSucceeded());
  Step(3);
  EXPECT_EQ(texts.size(), 4u);
}

TEST_F(CountDownTest, CancellationEndsQuietly) {
  eng::CancellationTokenSource cts;
  auto task = DateTimeHelper::CountDownTask(eng::UtcNow() + hours(1), Label(), Done(), cts.Token(), TimeDisplayFormat::Standard);
  Step();
  cts.Cancel();
  Step(3);
  // One text came from the call and one from the frame before Cancel; the three frames after it
  // add none. By the second text a frame has passed, so under an hour is left and the hour part is
  // gone.
  EXPECT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts.back().substr(0, 3), "59m");
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(task.IsPending());
  EXPECT_FALSE(task.IsFaulted());

  eng::CancellationTokenSource already;
  already.Cancel();
  texts.clear();
  // The end time is past as well, but cancellation is looked at first, so neither callback runs.
  auto none = DateTimeHelper::CountDownTask(eng::UtcNow() - hours(1), Label(), Done(), already.Token(), TimeDisplayFormat::Standard);
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(done, 0);
}

TEST_F(CountDownTest, FailingCallbackEndsTheTaskWithItsFailure) {
  auto task = DateTimeHelper::CountDownTask(
      eng::UtcNow() + seconds(10), [](const std::string&) { throw std::runtime_error("label gone"); }, Done(), {},
      TimeDisplayFormat::Standard);
  // The label throws in the first pass, inside the call, yet the exception stays in the task until
  // GetResult rethrows it.
  EXPECT_TRUE(task.IsFaulted());
  EXPECT_THROW(task.GetResult(), std::runtime_error);
}

}  // namespace
