// Shot replay codes: what goes in comes out, and a damaged or hand-made code is refused with what
// is wrong, never trusted.
#include <gtest/gtest.h>
#include <zlib.h>

#include "autoplay/ReplayCode.h"

namespace pf::autoplay {
namespace {

// A play that sets the fields the round trip compares to awkward but legal values. It has to stay
// acceptable to the decoder: frame numbers stay below the frame count, and the events, steps and
// ad closes are listed in rising frame order.
ReplayCode Sample() {
  ReplayCode c;
  c.seed = 0xfeedfacecafebeefull;
  c.buildIndex = 5;
  c.level = 17;
  c.contentHash = 0x0123456789abcdefull;
  c.screenWidth = 1280;
  c.screenHeight = 720;
  c.clockTicks = 639000000000000000;
  c.clockRuns = true;
  // Values no short decimal text holds exactly.
  c.phase = Clock::Phase{17.316666666666663, 0.1 + 0.2, 17.2 / 3.0, 0.019999999999999574};
  // The third entry holds a space, a newline and a percent sign, which would split or confuse a
  // code made of space-separated words on lines unless they are escaped. The last entry checks
  // that an empty string comes back as a value and is not lost.
  c.prefs = {{"Coins", int32_t{2512}},
             {"AdsCache", 0.036f},
             {"Name with space%", std::string("Red Fox\n100%")},
             {"Empty", std::string()}};
  // Frames count from 0, so 899 is the last one that may carry an input or a frame length;
  // lowering this count makes the entries below illegal.
  c.frames = 900;
  InputEvent down{InputEvent::Type::kPointerDown, 0, {640, 360}, 0};
  down.mouse = true;
  InputEvent move{InputEvent::Type::kTouchMove, 0, {612.4375f, 371.0625f}, 0};
  move.mouse = true;
  // Two inputs share frame 4, so a frame may hold several and their order must survive. Finger 9
  // is accepted where the refusal table below rejects 10, and a touch at (-20, 8000) is legal
  // although it lies outside the 1280 by 720 screen.
  c.events = {{3, down},
              {4, move},
              {4, {InputEvent::Type::kKeyDown, static_cast<int>(Key::kSpace), {}, 0}},
              {80, {InputEvent::Type::kScroll, 0, {}, -3}},
              {899, {InputEvent::Type::kTouchUp, 9, {-20, 8000}, 0}}};
  // Words with the top bit set and with all bits set check that the full 64 bits are written. A
  // single zero word is fine, as only a state of four zeros is refused.
  c.random = RandomSource::State{0x8000000000000001ull, 0, 42, 0xffffffffffffffffull};
  // Each pair is a frame and its length in ticks. Only lengths of 2 up to kMaxFrameTicks may be
  // listed, since a listed length of 1 is refused, so these entries touch both ends of the range.
  c.steps = {{0, 2}, {5, 6}, {899, kMaxFrameTicks}};
  c.playerClosesAds = true;
  c.adCloses = {0, 400, 401};
  c.outcome = {66, 0x1111222233334444ull, 0xaaaabbbbccccddddull};
  return c;
}

// Makes a well-formed code around any payload text, so that a test can hand the decoder lines
// EncodeReplay would not write. It deflates the text with zlib, then spells the bytes in the
// URL-safe base64 alphabet without '=' padding.
std::string Pack(const std::string& payload) {
  // compress2 reads size as the room available and overwrites it with the length used.
  // compressBound gives enough room for the worst case, and the resize below drops the unused
  // tail, which would otherwise be encoded as extra zero bytes.
  uLongf size = compressBound(static_cast<uLong>(payload.size()));
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
            reinterpret_cast<const Bytef*>(payload.data()), static_cast<uLong>(payload.size()), 9);
  packed.resize(size);
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out(kReplayPrefix);
  uint32_t acc = 0;
  int bits = 0;
  // Bytes enter at the low end of acc and leave from the top six bits at a time. For 0x78 0xda,
  // the first byte gives 30, 'e', and leaves 2 bits; with the second byte there are 10 bits, which
  // give 13, 'N', and leave 4. At most 12 bits are pending, so older bits shifted out of acc do
  // not matter.
  for (unsigned char ch : packed) {
    acc = (acc << 8) | ch;
    bits += 8;
    while (bits >= 6) out += kAlphabet[(acc >> (bits -= 6)) & 63];
  }
  // Two or four bits remain when the byte count is not a multiple of three. They are moved to the
  // top of a last six-bit group whose low bits are zero.
  if (bits > 0) out += kAlphabet[(acc << (6 - bits)) & 63];
  return out;
}

const std::string kHead =
    "seed 1\nscene 2\nlevel 3\ncontent 00000000000000aa\nscreen 1280 720\nframes 10\n";
// Completes kHead to a full code. Cases that end earlier can do without it, because a bad line is
// reported before missing entries are looked for.
const std::string kTail = "result 20 0000000000000001 0000000000000002\n";

TEST(ReplayCodeTest, WhatIsWrittenIsReadBackExactly) {
  const ReplayCode c = Sample();
  const std::string text = EncodeReplay(c);
  EXPECT_EQ(text.rfind(kReplayPrefix, 0), 0u);
  ReplayCode back;
  std::string error;
  // The added newline stands for a code pasted with its line end, which must not make it
  // unreadable.
  ASSERT_TRUE(DecodeReplay(text + "\n", back, error)) << error;
  EXPECT_EQ(back.seed, c.seed);
  EXPECT_EQ(back.buildIndex, c.buildIndex);
  EXPECT_EQ(back.level, c.level);
  EXPECT_EQ(back.contentHash, c.contentHash);
  EXPECT_EQ(back.screenWidth, 1280);
  EXPECT_EQ(back.clockTicks, c.clockTicks);
  EXPECT_TRUE(back.clockRuns);
  ASSERT_TRUE(back.phase.has_value());
  EXPECT_EQ(*back.phase, *c.phase);  // bit for bit, not approximately
  // The sizes are asserted, not just expected, here and for the events, because the loops index
  // both lists by the original's length.
  ASSERT_EQ(back.prefs.size(), c.prefs.size());
  for (size_t i = 0; i < c.prefs.size(); ++i) {
    EXPECT_EQ(back.prefs[i].key, c.prefs[i].key);
    EXPECT_EQ(back.prefs[i].value, c.prefs[i].value) << c.prefs[i].key;
  }
  EXPECT_EQ(HashPrefs(back.prefs), HashPrefs(c.prefs));
  ASSERT_EQ(back.events.size(), c.events.size());
  for (size_t i = 0; i < c.events.size(); ++i) {
    EXPECT_EQ(back.events[i].frame, c.events[i].frame);
    EXPECT_EQ(back.events[i].event.type, c.events[i].event.type);
    EXPECT_EQ(back.events[i].event.id, c.events[i].event.id);
    EXPECT_EQ(back.events[i].event.position.x, c.events[i].event.position.x);
    EXPECT_EQ(back.events[i].event.position.y, c.events[i].event.position.y);
    EXPECT_EQ(back.events[i].event.amount, c.events[i].event.amount);
    EXPECT_EQ(back.events[i].event.mouse, c.events[i].event.mouse);
  }
  EXPECT_EQ(back.random, c.random);
  EXPECT_EQ(back.steps, c.steps);
  EXPECT_TRUE(back.playerClosesAds);
  EXPECT_EQ(back.adCloses, c.adCloses);
  EXPECT_EQ(back.outcome, c.outcome);
}

// The copy is taken before either text is read, so copying must carry over a play that has not
// been asked for its text yet. A ReplayText made from a string returns that string as it is, even
// one that is no decodable code.
TEST(ReplayCodeTest, AKeptPlayIsWrittenWhenReadAsEncodeWritesIt) {
  const ReplayText kept = ReplayText::Of(Sample());
  const ReplayText copy = kept;
  EXPECT_EQ(kept.str(), EncodeReplay(Sample()));
  EXPECT_EQ(copy.str(), kept.str());
  EXPECT_FALSE(kept.empty());
  EXPECT_TRUE(ReplayText().empty());
  EXPECT_EQ(ReplayText(std::string("PFR1-given")).str(), "PFR1-given");
}

// The two sources start from different seeds, so equal draws after SetState can only come from the
// copied state. The five draws first move the source away from its starting point.
TEST(ReplayCodeTest, ARestoredRandomStateGoesOnWhereTheRecordingStood) {
  RandomSource a(7);
  for (int i = 0; i < 5; ++i) a.NextU64();
  RandomSource b(99);
  ASSERT_TRUE(b.SetState(a.state()));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(b.NextU64(), a.NextU64());
  // The all-zero state would give zeros for ever: refused, the source unchanged.
  const RandomSource::State before = b.state();
  EXPECT_FALSE(b.SetState({0, 0, 0, 0}));
  EXPECT_EQ(b.state(), before);
}

// The last check leaves out the second event: if adding it did not change the hash, the first
// comparison could pass without proving anything.
TEST(ReplayCodeTest, TheEventHashBuiltOneByOneIsTheWholeLogsHash) {
  const std::vector<analytics::Event> log = {{"level_start", {{"level", 3.0}}},
                                             {"coins", {{"from", std::string("double")}}}};
  EventsHash h;
  for (const analytics::Event& e : log) h.Add(e);
  EXPECT_EQ(h.value(), HashEvents(log));
  EXPECT_NE(h.value(), HashEvents({log[0]}));
}

TEST(ReplayCodeTest, HashesSeeEveryDifferenceAndNoOrderOfPreferences) {
  std::vector<PrefEntry> a = {{"Coins", int32_t{5}}, {"X", 1.5f}};
  std::vector<PrefEntry> b = {{"X", 1.5f}, {"Coins", int32_t{5}}};
  EXPECT_EQ(HashPrefs(a), HashPrefs(b));
  // In b the coins entry stands second, so this changes 5 to 6 while the other entry stays equal.
  b[1].value = int32_t{6};
  EXPECT_NE(HashPrefs(a), HashPrefs(b));
  b[1].value = 5.0f;  // same number, another type
  EXPECT_NE(HashPrefs(a), HashPrefs(b));
  const std::vector<analytics::Event> e1 = {{"level_1", {{"v", 1.0}}}};
  // The number 1.0 and the text "1" must hash differently, so the type of a parameter counts as
  // well as its value.
  const std::vector<analytics::Event> e2 = {{"level_1", {{"v", std::string("1")}}}};
  EXPECT_NE(HashEvents(e1), HashEvents(e2));
  EXPECT_NE(HashEvents(e1), HashEvents({}));
}

// Each case breaks one rule and names the message expected for it. Line numbers in messages count
// from 1 within the unpacked text, while the character position counts from 1 in the code itself:
// in "PFR1-ab*c" the star is character 8.
TEST(ReplayCodeTest, BrokenCodesAreRefusedWithWhatIsWrong) {
  const std::string good = EncodeReplay(Sample());
  // The raw texts fail before any line is read: eight 'A's decode to six zero bytes, which are no
  // zlib stream. The packed ones unpack well and fail on their content. The phase words are the
  // bits of doubles, 7ff8000000000000 being a NaN and bff0000000000000 being -1. The 300000
  // newlines shrink to a short code, so the limit on the unpacked size has to catch them.
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  } cases[] = {
      {"empty", "", "not a replay code: it must start with \"PFR1-\""},
      {"other prefix", "PFR2-abc", "not a replay code: it must start with \"PFR1-\""},
      {"bad character", "PFR1-ab*c", "character 8 ('*') is not part of a code"},
      {"cut short", good.substr(0, good.size() / 2), "the code is damaged or cut short"},
      {"not packed", "PFR1-AAAAAAAA", "the code is damaged or cut short"},
      {"too long", "PFR1-" + std::string(70000, 'A'), "codes are at most 65536"},
      {"no result", Pack(kHead), "the code has no result"},
      {"no frames", Pack("seed 1\nscene 2\nlevel 3\ncontent 00000000000000aa\nscreen 9 9\n"),
       "line 5 of the code: the screen must be 16 to 16384 pixels each way"},
      {"missing level",
       Pack("seed 1\nscene 2\ncontent 00000000000000aa\nscreen 1280 720\nframes 3\n" + kTail),
       "the code has no level"},
      {"menu scene", Pack("seed 1\nscene 0\n"),
       "line 2 of the code: the scene must be a level scene (2, 4 or 5)"},
      {"level 41", Pack("seed 1\nscene 2\nlevel 41\n"),
       "line 3 of the code: the level must be 1 to 40"},
      {"negative seed", Pack("seed -1\n"), "line 1 of the code: bad seed"},
      {"short content hash", Pack("content abc\n"), "line 1 of the code: bad content hash"},
      {"input after the end", Pack(kHead + "e 10 0 0 0 0 0 0\n" + kTail),
       "line 7 of the code: an input after the last frame"},
      {"input before frames", Pack("seed 1\ne 0 0 0 0 0 0 0\n"),
       "line 2 of the code: an input before the frame count"},
      {"unknown input type", Pack(kHead + "e 1 99 0 0 0 0 0\n" + kTail),
       "line 7 of the code: bad input event"},
      {"key out of range", Pack(kHead + "e 1 7 5 0 0 0 0\n" + kTail),
       "line 7 of the code: bad input event"},
      {"finger out of range", Pack(kHead + "e 1 0 10 0 0 0 0\n" + kTail),
       "line 7 of the code: bad input event"},
      {"far off screen", Pack(kHead + "e 1 0 0 99999999 0 0 0\n" + kTail),
       "line 7 of the code: bad input event"},
      {"frame overflow", Pack(kHead + "e 4294967295 0 0 0 0 0 0\n" + kTail),
       "line 7 of the code: bad input event"},
      {"phase short", Pack(kHead + "phase 0 0 0 0\n" + kTail),
       "line 7 of the code: bad clock phase"},
      {"phase not a number",
       Pack(kHead +
            "phase 7ff8000000000000 0000000000000000 "
            "0000000000000000 0000000000000000\n" +
            kTail),
       "line 7 of the code: bad clock phase"},
      {"phase negative",
       Pack(kHead +
            "phase bff0000000000000 0000000000000000 "
            "0000000000000000 0000000000000000\n" +
            kTail),
       "line 7 of the code: bad clock phase"},
      {"bad float", Pack(kHead + "pref f Coins nan\n" + kTail),
       "line 7 of the code: bad preference"},
      {"bad escape", Pack(kHead + "pref s Name %4\n" + kTail),
       "line 7 of the code: bad preference"},
      {"text after result", Pack(kHead + kTail + "seed 2\n"),
       "line 8 of the code: text after the result"},
      {"unknown entry", Pack("seed 1\nwarp 9\n"), "line 2 of the code: unknown entry 'warp'"},
      {"random all zero",
       Pack(kHead + "random 0000000000000000 0000000000000000 0000000000000000 0000000000000000\n" +
            kTail),
       "line 7 of the code: bad random state"},
      {"random short", Pack(kHead + "random 1 2 3\n" + kTail),
       "line 7 of the code: bad random state"},
      {"one-tick frame listed", Pack(kHead + "t 3 1\n" + kTail),
       "line 7 of the code: bad frame length"},
      {"frame too long", Pack(kHead + "t 3 21\n" + kTail), "line 7 of the code: bad frame length"},
      {"frame listed twice", Pack(kHead + "t 3 2\nt 0 2\n" + kTail),
       "line 8 of the code: bad frame length"},
      {"frame length after the end", Pack(kHead + "t 10 2\n" + kTail),
       "line 7 of the code: a frame length after the last frame"},
      {"frame length before frames", Pack("seed 1\nt 1 2\n"),
       "line 2 of the code: a frame length before the frame count"},
      {"clock that walks", Pack(kHead + "clock 5 walks\n" + kTail),
       "line 7 of the code: bad clock"},
      {"ads closed by whom", Pack(kHead + "ads itself\n" + kTail),
       "line 7 of the code: bad ads entry"},
      {"ad closed twice", Pack(kHead + "c 2\nc 0\n" + kTail), "line 8 of the code: bad ad close"},
      {"ad close after the end", Pack(kHead + "c 10\n" + kTail),
       "line 7 of the code: an ad close after the last frame"},
      {"ad close before frames", Pack("seed 1\nc 1\n"),
       "line 2 of the code: an ad close before the frame count"},
      {"huge payload", Pack(std::string(300000, '\n')),
       "the code unpacks to more than 262144 bytes"},
  };
  // The expected text is searched for inside the message, so a case may give only the telling
  // part. The output and error are new for each case, so a message left by an earlier one cannot
  // satisfy the check.
  for (const Case& c : cases) {
    ReplayCode out;
    std::string error;
    EXPECT_FALSE(DecodeReplay(c.text, out, error)) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
}

}  // namespace
}  // namespace pf::autoplay
