// Time stamps in the store: the encoding of known instants, the read back in the device's zone, and
// texts that are not stamps.
#include "core/TimeStamp.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TestWorld.h"
#include "core/ZoneScope.h"

namespace pf::timestamp {
namespace {

using test::ZoneScope;

// Ticks are ten-millionths of a second counted from the first instant. The text is that count with
// the sign bit set, read as a signed number: for the Unix epoch, 621355968000000000 -
// 9223372036854775808 = -8602016068854775808.
struct KnownInstant {
  const char* name;
  UtcTicks ticks;
  const char* text;
};

const KnownInstant kKnown[] = {
    {"first instant", 0, "-9223372036854775808"},
    {"unix epoch", 621355968000000000, "-8602016068854775808"},
    {"year 2000", 630822816000000000, "-8592549220854775808"},
    {"leap day 2024 12:34:56", 638448068960000000, "-8584923967894775808"},
    {"last whole second", 3155378975990000000, "-6067993060864775808"},
};

TEST(TimeStamp, KnownInstantsEncodeAndDecode) {
  for (const KnownInstant& k : kKnown) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(EncodeText(k.ticks), k.text);
    EXPECT_EQ(DecodeText(k.text), k.ticks);
    EXPECT_LT(Encode(k.ticks), 0) << "the local marker is the sign bit";
  }
  EXPECT_EQ(FromUnixSeconds(1709210096), 638448068960000000);
  EXPECT_EQ(ToUnixSeconds(638448068960000000), 1709210096);
  // One tick before the epoch is a fraction of a second below zero. Plain integer division would
  // cut it to 0, placing it in the epoch's own second.
  EXPECT_EQ(ToUnixSeconds(kUnixEpochTicks - 1), -1) << "rounds towards the past";
}

// Encoding pulls ticks to the nearest end of the range and does not fail, so what it writes can be
// read back.
TEST(TimeStamp, OutOfRangeTicksAreClamped) {
  EXPECT_EQ(DecodeText(EncodeText(-5)), 0);
  EXPECT_EQ(DecodeText(EncodeText(kMaxTicks + 1000)), kMaxTicks);
}

// The last two rows sit on either side of a bit boundary. -4611686018427387904 has the top two
// bits set, which is one marker too many. One less has only the sign bit set, but its ticks are
// 4611686018427387903, beyond kMaxTicks.
TEST(TimeStamp, TextsThatAreNotStampsDecodeToNothing) {
  const struct {
    const char* name;
    const char* text;
  } rows[] = {
      {"empty", ""},
      {"words", "yesterday"},
      {"trailing text", "-8602016068854775808x"},
      {"leading space", " -8602016068854775808"},
      {"too large for 64 bits", "-92233720368547758080"},
      {"positive: no local marker", "621355968000000000"},
      {"utc marker set as well", "-4611686018427387904"},
      {"ticks past the last instant", "-4611686018427387905"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(DecodeText(r.text), std::nullopt);
    EXPECT_EQ(ReadLocal(r.text), std::nullopt);
  }
}

// One instant seen from four zones; the last field is the offset in seconds. Kolkata adds 19800,
// or 5:30, giving 18:04:56, while Kiritimati adds 14 hours and so passes from leap day into 1
// March.
TEST(TimeStamp, ReadBackUsesTheCurrentZone) {
  const std::string stamp = EncodeText(638448068960000000);  // 2024-02-29 12:34:56 UTC
  const struct {
    const char* zone;
    LocalDateTime expected;
  } rows[] = {
      {"UTC", {2024, 2, 29, 12, 34, 56, 0, 0}},
      {"Asia/Kolkata", {2024, 2, 29, 18, 4, 56, 0, 19800}},
      {"America/New_York", {2024, 2, 29, 7, 34, 56, 0, -18000}},
      {"Pacific/Kiritimati", {2024, 3, 1, 2, 34, 56, 0, 50400}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.zone);
    ZoneScope zone(r.zone);
    EXPECT_EQ(ReadLocal(stamp), r.expected);
  }
}

// In July New York is 4 hours behind UTC, so 03:00 becomes 23:00 on 30 June. The February instant
// above has -18000 in the same zone: the offset must come from the date being converted.
TEST(TimeStamp, SummerTimeFollowsTheInstantNotTheReader) {
  ZoneScope zone("America/New_York");
  const LocalDateTime summer = ToLocal(638553996000000000);  // 2024-07-01 03:00 UTC
  EXPECT_EQ(summer.day, 30);
  EXPECT_EQ(summer.hour, 23);
  EXPECT_EQ(summer.utcOffsetSeconds, -14400);
}

TEST(TimeStamp, SubSecondTicksSurvive) {
  ZoneScope zone("UTC");
  const LocalDateTime t = ToLocal(kUnixEpochTicks - 1);
  EXPECT_EQ(t.year, 1969);
  EXPECT_EQ(t.second, 59);
  // The instant is 23:59:59 plus 9999999 ticks, so the remainder is positive even before the
  // epoch.
  EXPECT_EQ(t.subSecondTicks, kTicksPerSecond - 1);
}

// Hours 0 and 12 both print as 12, and 23 prints as 11 PM. Month and day have no leading zero,
// minutes and seconds do.
TEST(TimeStamp, GeneralDateTimeText) {
  const struct {
    const char* name;
    LocalDateTime t;
    const char* text;
  } rows[] = {
      {"midnight is 12 AM", {2024, 3, 5, 0, 7, 9}, "3/5/2024 12:07:09 AM"},
      {"noon is 12 PM", {2024, 12, 25, 12, 0, 0}, "12/25/2024 12:00:00 PM"},
      {"evening", {1999, 1, 31, 23, 59, 58}, "1/31/1999 11:59:58 PM"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(GeneralDateTimeText(r.t), r.text);
  }
}

TEST(TimeStamp, PinnedNow) {
  test::TestWorld w;
  PinUtcNow(630822816000000000);
  EXPECT_EQ(UtcNow(), 630822816000000000);
  PinUtcNow(std::nullopt);
  // Passing nullopt lifts the pin. The bound lies in November 2023, so a clock still held at the
  // year 2000 would fail.
  EXPECT_GT(UtcNow(), FromUnixSeconds(1700000000)) << "the system clock again";
}

}  // namespace
}  // namespace pf::timestamp
