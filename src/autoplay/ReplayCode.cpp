/*
 * Turns a recorded play into one line of text that can be pasted anywhere, and back again.
 * EncodeReplay writes the play as short lines of words, compresses them with zlib and spells the
 * bytes in a 64-character alphabet behind a fixed prefix; DecodeReplay undoes these steps in
 * reverse and checks each entry against its limits before accepting it. The two must change
 * together, since the decoder refuses entries it does not know. The hash functions boil
 * preferences and analytics events down to single numbers, so that a replay's outcome can be
 * compared with the recorded one. ReplayText puts off the encoding until the text is first asked
 * for.
 */
#include "autoplay/ReplayCode.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace pf::autoplay {

namespace {

// The URL-safe alphabet, with '-' and '_' in place of '+' and '/'. A character's index is its
// value, so the order must agree with the ranges in Unbase64.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Counts the input types on the basis that kScroll is the last one; ParseEvent refuses numbers
// from here up.
constexpr int kTypeCount = static_cast<int>(InputEvent::Type::kScroll) + 1;

// Only the low `bits` bits of acc are still to be written, so older bits may fall off the top. The
// byte 0x41 gives 010000 and a rest of 01, which is filled up with zeros to 010000: "QQ". No '='
// padding is added.
std::string Base64(const std::string& bytes) {
  std::string out;
  uint32_t acc = 0;
  int bits = 0;
  for (unsigned char c : bytes) {
    acc = (acc << 8) | c;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += kAlphabet[(acc >> bits) & 63];
    }
  }
  if (bits > 0) out += kAlphabet[(acc << (6 - bits)) & 63];
  return out;
}

// Reverses Base64: "QQ" brings in 12 bits, of which 8 make the byte 0x41 and the 4 filler bits
// left at the end are dropped.
bool Unbase64(std::string_view text, std::string& out, std::string& error) {
  uint32_t acc = 0;
  int bits = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    int v = -1;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    if (c >= '0' && c <= '9') v = c - '0' + 52;
    if (c == '-') v = 62;
    if (c == '_') v = 63;
    if (v < 0) {
      // The position counts from 1 and includes the prefix, which the caller has already cut off.
      error = "character " + std::to_string(i + kReplayPrefix.size() + 1) + " ('" +
              std::string(1, c) + "') is not part of a code";
      return false;
    }
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xff);
    }
  }
  return true;
}

// Keys and texts are written without spaces or line breaks: those and '%' become %XX.
std::string Escape(std::string_view s) {
  std::string out;
  for (unsigned char c : s) {
    // A real '%' becomes "%25", which leaves a lone "%" free to stand for the empty text. Words
    // skips runs of spaces, so an empty word would vanish from its line.
    if (c <= ' ' || c == '%' || c >= 0x7f) {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out.empty() ? "%" : out;  // "%" alone: the empty text
}

bool Unescape(std::string_view s, std::string& out) {
  out.clear();
  if (s == "%") return true;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // Both digits must be there: in "a%2" the sign is at index 1 and 1 + 2 reaches the size, 3, so
    // it is refused.
    if (i + 2 >= s.size()) return false;
    unsigned v = 0;
    auto [p, ec] = std::from_chars(s.data() + i + 1, s.data() + i + 3, v, 16);
    // from_chars may stop after one digit, as in "%4G", so the end position is checked as well as
    // the error.
    if (ec != std::errc{} || p != s.data() + i + 3) return false;
    out += static_cast<char>(v);
    i += 2;
  }
  return true;
}

// Fixed at 16 digits with leading zeros, because DecodeReplay insists on exactly that length. The
// buffer's 17th byte is the terminator.
std::string Hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// The whole word has to be the number: "12x", "+5", an empty word and a value too large for T all
// fail, as does a minus sign for an unsigned T.
template <typename T>
bool ParseNumber(std::string_view s, T& out, int base = 10) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
  return ec == std::errc{} && p == s.data() + s.size();
}

// The words are views into `line`, so they are good only as long as that string lives unchanged.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// FNV-1a over the bytes, then one more round with 0xff as an end mark. Without the mark, "ab"
// followed by "c" would hash the same as "a" followed by "bc".
void MixBytes(uint64_t& h, std::string_view s) {
  for (unsigned char c : s) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  h ^= 0xff;
  h *= 0x100000001b3ull;
}

// Nine significant digits are enough for any finite float to read back as the same value.
std::string FloatText(float f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
  return buf;
}

}  // namespace

// Clock ticks are 100 ns, 1e7 to the second: 1.5 s after the start adds 15,000,000. Working from
// the start each time, and not from the last result, keeps rounding errors from adding up.
int64_t RunningClock(int64_t start, double realtimeAtStart, double realtimeNow) {
  return start + std::llround((realtimeNow - realtimeAtStart) * 1e7);
}

// Rounds to sixteenths of a pixel, the unit EncodeReplay stores: 100.03 * 16 = 1600.48 becomes
// 1600, which is 100.0. A position that has been through here survives encoding and decoding
// unchanged.
Vec2 QuantisePosition(Vec2 p) {
  return {std::round(p.x * 16.0f) / 16.0f, std::round(p.y * 16.0f) / 16.0f};
}

// The rows are sorted, so the order of the entries does not affect the hash. The letter before
// each value keeps the integer 1 apart from the text "1".
uint64_t HashPrefs(const std::vector<PrefEntry>& entries) {
  std::vector<std::string> rows;
  for (const PrefEntry& e : entries) {
    std::string v;
    if (const auto* i = std::get_if<int32_t>(&e.value)) v = "i" + std::to_string(*i);
    if (const auto* f = std::get_if<float>(&e.value)) v = "f" + FloatText(*f);
    if (const auto* s = std::get_if<std::string>(&e.value)) v = "s" + *s;
    rows.push_back(e.key + '\0' + v);
  }
  std::sort(rows.begin(), rows.end());
  uint64_t h = 0xcbf29ce484222325ull;
  for (const std::string& r : rows) MixBytes(h, r);
  return h;
}

// h_ carries on from call to call, so events added one at a time give the same value as HashEvents
// over the whole list. The order of events and of their parameters counts.
void EventsHash::Add(const analytics::Event& e) {
  MixBytes(h_, e.name);
  for (const analytics::Param& p : e.params) {
    MixBytes(h_, p.name);
    // The type goes in too: the number 1 and the text "1" are different events.
    if (const auto* d = std::get_if<double>(&p.value)) {
      char buf[40];
      std::snprintf(buf, sizeof buf, "d%.17g", *d);
      MixBytes(h_, buf);
    } else {
      MixBytes(h_, "s" + std::get<std::string>(p.value));
    }
  }
}

uint64_t HashEvents(const std::vector<analytics::Event>& events) {
  EventsHash h;
  for (const analytics::Event& e : events) h.Add(e);
  return h.value();
}

// The lists of events, steps and ad closes must be in ascending frame order: each entry stores the
// unsigned distance from the one before, which would wrap if a frame went backwards. The order of
// the lines matters too, as the decoder wants the frame count before anything that names a frame,
// and the result last.
std::string EncodeReplay(const ReplayCode& c) {
  std::ostringstream t;
  t << "seed " << c.seed << "\nscene " << c.buildIndex << "\nlevel " << c.level << "\ncontent "
    << Hex(c.contentHash) << "\nscreen " << c.screenWidth << " " << c.screenHeight << "\n";
  if (c.clockTicks) t << "clock " << *c.clockTicks << (c.clockRuns ? " runs" : "") << "\n";
  if (c.phase) {
    // Bit patterns, so the replay resumes from exactly the same doubles.
    t << "phase " << Hex(std::bit_cast<uint64_t>(c.phase->time)) << " "
      << Hex(std::bit_cast<uint64_t>(c.phase->unscaledTime)) << " "
      << Hex(std::bit_cast<uint64_t>(c.phase->realtime)) << " "
      << Hex(std::bit_cast<uint64_t>(c.phase->accumulator)) << "\n";
  }
  if (c.random) {
    t << "random";
    for (uint64_t v : *c.random) t << " " << Hex(v);
    t << "\n";
  }
  for (const PrefEntry& e : c.prefs) {
    t << "pref ";
    if (const auto* i = std::get_if<int32_t>(&e.value)) t << "i " << Escape(e.key) << " " << *i;
    if (const auto* f = std::get_if<float>(&e.value))
      t << "f " << Escape(e.key) << " " << FloatText(*f);
    if (const auto* s = std::get_if<std::string>(&e.value))
      t << "s " << Escape(e.key) << " " << Escape(*s);
    t << "\n";
  }
  t << "frames " << c.frames << "\n";
  uint32_t last = 0;
  // Inputs on frames 10, 10 and 25 are written with distances 10, 0 and 15.
  for (const TapeEvent& e : c.events) {
    const InputEvent& in = e.event;
    t << "e " << (e.frame - last) << " " << static_cast<int>(in.type) << " " << in.id << " "
      << std::lround(in.position.x * 16.0f) << " " << std::lround(in.position.y * 16.0f) << " "
      << std::lround(in.amount) << " " << (in.mouse ? 1 : 0) << "\n";
    last = e.frame;
  }
  last = 0;
  // Frames without an entry are played back as one tick, and the decoder refuses lengths below 2,
  // so only longer frames belong in steps.
  for (const FrameStep& s : c.steps) {
    t << "t " << (s.frame - last) << " " << s.ticks << "\n";
    last = s.frame;
  }
  if (c.playerClosesAds) t << "ads player\n";
  last = 0;
  for (uint32_t f : c.adCloses) {
    t << "c " << (f - last) << "\n";
    last = f;
  }
  t << "result " << c.outcome.score << " " << Hex(c.outcome.prefsHash) << " "
    << Hex(c.outcome.eventsHash) << "\n";
  const std::string payload = t.str();
  // compressBound gives the worst-case size for the buffer; compress2 then sets `size` to the
  // bytes it wrote, and the resize drops the rest.
  uLongf size = compressBound(static_cast<uLong>(payload.size()));
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
            reinterpret_cast<const Bytef*>(payload.data()), static_cast<uLong>(payload.size()),
            Z_BEST_COMPRESSION);
  packed.resize(size);
  return std::string(kReplayPrefix) + Base64(packed);
}

namespace {

// Unpacks 4096 bytes at a time and checks the total after each piece, so a short code that expands
// enormously is stopped at most one piece past the limit.
bool Inflate(const std::string& packed, std::string& out, std::string& error) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    error = "the code could not be unpacked";
    return false;
  }
  // zlib may declare next_in without const, hence the cast; inflate only reads its input.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  char buf[4096];
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(buf, sizeof buf - z.avail_out);
    if (out.size() > kMaxPayloadBytes) {
      inflateEnd(&z);
      error = "the code unpacks to more than " + std::to_string(kMaxPayloadBytes) + " bytes";
      return false;
    }
  }
  inflateEnd(&z);
  // Input that ends early makes inflate report that it can get no further, and a failed checksum
  // is a data error; both leave the loop without Z_STREAM_END.
  if (rc != Z_STREAM_END) {
    error = "the code is damaged or cut short (it does not unpack)";
    return false;
  }
  return true;
}

// Expects the words pref, kind, key and value. The key may not be empty, though a text value may.
bool ParsePref(const std::vector<std::string_view>& w, PrefEntry& e) {
  if (w.size() != 4 || !Unescape(w[2], e.key) || e.key.empty()) return false;
  if (w[1] == "i") {
    int32_t v = 0;
    if (!ParseNumber(w[3], v)) return false;
    e.value = v;
  } else if (w[1] == "f") {
    const std::string text(w[3]);
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    // strtof would accept a number followed by other text, and also "inf" and "nan"; all of these
    // are refused.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    e.value = v;
  } else if (w[1] == "s") {
    std::string v;
    if (!Unescape(w[3], v)) return false;
    e.value = v;
  } else {
    return false;
  }
  return true;
}

// `frame` is the running total over all inputs: it comes in as the last input's frame and moves on
// only when the whole entry is good.
bool ParseEvent(const std::vector<std::string_view>& w, uint32_t& frame, TapeEvent& out) {
  uint32_t delta = 0;
  int type = 0, id = 0, amount = 0, mouse = 0;
  int64_t x = 0, y = 0;
  if (w.size() != 8 || !ParseNumber(w[1], delta) || !ParseNumber(w[2], type) ||
      !ParseNumber(w[3], id) || !ParseNumber(w[4], x) || !ParseNumber(w[5], y) ||
      !ParseNumber(w[6], amount) || !ParseNumber(w[7], mouse))
    return false;
  const bool key = type == static_cast<int>(InputEvent::Type::kKeyDown) ||
                   type == static_cast<int>(InputEvent::Type::kKeyUp);
  // For key events the id is a Key value below kCount; for the other types it is 0 to 9.
  const int maxId = key ? static_cast<int>(Key::kCount) - 1 : 9;
  constexpr int64_t kFar = 16 * 100000;  // no screen is 100,000 pixels wide
  // Comparing delta with the room left, and not frame + delta with the limit, avoids overflow in
  // the sum. This relies on frame never being past the limit, which each accepted entry upholds.
  if (type < 0 || type >= kTypeCount || id < 0 || id > maxId || x < -kFar || x > kFar ||
      y < -kFar || y > kFar || amount < -100 || amount > 100 || mouse < 0 || mouse > 1 ||
      delta > kMaxReplayFrames - frame)
    return false;
  frame += delta;
  out.frame = frame;
  // Positions come back from sixteenths: 1603 gives 100.1875. The division is exact in a float at
  // these sizes.
  out.event = InputEvent{static_cast<InputEvent::Type>(type), id,
                         Vec2{static_cast<float>(x) / 16.0f, static_cast<float>(y) / 16.0f},
                         static_cast<float>(amount)};
  out.event.mouse = mouse == 1;
  return true;
}

}  // namespace

// Resets `out` first and fills it line by line, so after a false return it may be partly filled
// and only `error` is of use.
bool DecodeReplay(std::string_view text, ReplayCode& out, std::string& error) {
  out = ReplayCode{};
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\r'))
    text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // Checked before any decoding, so an oversized text costs no unpacking.
  if (text.size() > kMaxCodeChars) {
    error = "the code is " + std::to_string(text.size()) + " characters long; codes are at most " +
            std::to_string(kMaxCodeChars);
    return false;
  }
  if (text.substr(0, kReplayPrefix.size()) != kReplayPrefix) {
    error = "not a replay code: it must start with \"" + std::string(kReplayPrefix) + "\"";
    return false;
  }
  std::string packed, payload;
  if (!Unbase64(text.substr(kReplayPrefix.size()), packed, error) ||
      !Inflate(packed, payload, error))
    return false;

  // Entries that must be present, in the same order as kNames below, which turns the index of a
  // missing one into its name.
  bool seen[6] = {};  // seed, scene, level, content, screen, frames
  bool result = false;
  uint32_t frame = 0, stepFrame = 0, closeFrame = 0;
  std::istringstream lines(payload);
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n) {
    const std::vector<std::string_view> w = Words(line);
    const std::string where = "line " + std::to_string(n) + " of the code";
    // Returns false itself, so a branch can set the message and leave in one statement.
    auto bad = [&](const std::string& what) {
      error = where + ": " + what;
      return false;
    };
    if (w.empty()) continue;
    if (result) return bad("text after the result");
    const std::string_view verb = w[0];
    if (verb == "seed") {
      if (w.size() != 2 || !ParseNumber(w[1], out.seed)) return bad("bad seed");
      seen[0] = true;
    } else if (verb == "scene") {
      if (w.size() != 2 || !ParseNumber(w[1], out.buildIndex) ||
          (out.buildIndex != 2 && out.buildIndex != 4 && out.buildIndex != 5))
        return bad("the scene must be a level scene (2, 4 or 5)");
      seen[1] = true;
    } else if (verb == "level") {
      if (w.size() != 2 || !ParseNumber(w[1], out.level) || out.level < 1 || out.level > 40)
        return bad("the level must be 1 to 40");
      seen[2] = true;
    } else if (verb == "content") {
      if (w.size() != 2 || w[1].size() != 16 || !ParseNumber(w[1], out.contentHash, 16))
        return bad("bad content hash");
      seen[3] = true;
    } else if (verb == "screen") {
      if (w.size() != 3 || !ParseNumber(w[1], out.screenWidth) ||
          !ParseNumber(w[2], out.screenHeight) || out.screenWidth < 16 || out.screenHeight < 16 ||
          out.screenWidth > 16384 || out.screenHeight > 16384)
        return bad("the screen must be 16 to 16384 pixels each way");
      seen[4] = true;
    } else if (verb == "clock") {
      int64_t ticks = 0;
      // Two words give a fixed clock; a third, which must be "runs", marks one that advances
      // during the replay.
      if ((w.size() != 2 && (w.size() != 3 || w[2] != "runs")) || !ParseNumber(w[1], ticks) ||
          ticks < 0)
        return bad("bad clock");
      out.clockTicks = ticks;
      out.clockRuns = w.size() == 3;
    } else if (verb == "phase") {
      // The words are the bit patterns of four doubles, so any 64-bit value could turn up. The
      // range test below refuses infinities, NaN, negatives and anything from 1e9 up.
      uint64_t bits[4] = {};
      bool ok = w.size() == 5;
      for (size_t i = 0; ok && i < 4; ++i)
        ok = w[i + 1].size() == 16 && ParseNumber(w[i + 1], bits[i], 16);
      const Clock::Phase p{std::bit_cast<double>(bits[0]), std::bit_cast<double>(bits[1]),
                           std::bit_cast<double>(bits[2]), std::bit_cast<double>(bits[3])};
      for (double v : {p.time, p.unscaledTime, p.realtime, p.accumulator})
        ok = ok && std::isfinite(v) && v >= 0 && v < 1e9;
      if (!ok) return bad("bad clock phase");
      out.phase = p;
    } else if (verb == "random") {
      RandomSource::State st{};
      bool ok = w.size() == 5;
      for (size_t i = 0; ok && i < 4; ++i)
        ok = w[i + 1].size() == 16 && ParseNumber(w[i + 1], st[i], 16);
      if (!ok || (st[0] | st[1] | st[2] | st[3]) == 0) return bad("bad random state");
      out.random = st;
    } else if (verb == "t") {
      // The frame count has to be known by now, because the entry's frame is checked against it.
      if (!seen[5]) return bad("a frame length before the frame count");
      uint32_t delta = 0;
      int ticks = 0;
      // A distance of 0 is accepted only for the first entry, meaning frame 0; later it would give
      // one frame two lengths. Distances 0, 3 and 4 stand for frames 0, 3 and 7.
      if (w.size() != 3 || !ParseNumber(w[1], delta) || !ParseNumber(w[2], ticks) || ticks < 2 ||
          ticks > kMaxFrameTicks || delta > kMaxReplayFrames - stepFrame ||
          (delta == 0 && !out.steps.empty()))
        return bad("bad frame length");
      stepFrame += delta;
      if (stepFrame >= out.frames) return bad("a frame length after the last frame");
      out.steps.push_back({stepFrame, ticks});
    } else if (verb == "ads") {
      if (w.size() != 2 || w[1] != "player") return bad("bad ads entry");
      out.playerClosesAds = true;
    } else if (verb == "c") {
      if (!seen[5]) return bad("an ad close before the frame count");
      uint32_t delta = 0;
      // As with frame lengths, a frame can hold at most one ad close.
      if (w.size() != 2 || !ParseNumber(w[1], delta) || delta > kMaxReplayFrames - closeFrame ||
          (delta == 0 && !out.adCloses.empty()))
        return bad("bad ad close");
      closeFrame += delta;
      if (closeFrame >= out.frames) return bad("an ad close after the last frame");
      if (out.adCloses.size() >= 10000) return bad("more than 10000 ad closes");
      out.adCloses.push_back(closeFrame);
    } else if (verb == "pref") {
      PrefEntry e;
      if (!ParsePref(w, e)) return bad("bad preference");
      if (out.prefs.size() >= 1000) return bad("more than 1000 preferences");
      out.prefs.push_back(std::move(e));
    } else if (verb == "frames") {
      if (w.size() != 2 || !ParseNumber(w[1], out.frames) || out.frames > kMaxReplayFrames)
        return bad("the frames must be 0 to " + std::to_string(kMaxReplayFrames));
      seen[5] = true;
    } else if (verb == "e") {
      if (!seen[5]) return bad("an input before the frame count");
      TapeEvent e;
      if (!ParseEvent(w, frame, e)) return bad("bad input event");
      // Frames count from 0, so a code of 100 frames takes inputs on 0 to 99. Unlike lengths and
      // closes, several inputs may share a frame.
      if (e.frame >= out.frames) return bad("an input after the last frame");
      out.events.push_back(e);
    } else if (verb == "result") {
      if (w.size() != 4 || !ParseNumber(w[1], out.outcome.score) || w[2].size() != 16 ||
          w[3].size() != 16 || !ParseNumber(w[2], out.outcome.prefsHash, 16) ||
          !ParseNumber(w[3], out.outcome.eventsHash, 16))
        return bad("bad result");
      result = true;
    } else {
      // An unknown entry fails the whole code and is not skipped.
      return bad("unknown entry '" + std::string(verb) + "'");
    }
  }
  static const char* kNames[] = {"seed", "scene", "level", "content", "screen", "frames"};
  for (int i = 0; i < 6; ++i)
    if (!seen[i]) {
      error = std::string("the code has no ") + kNames[i];
      return false;
    }
  if (!result) {
    error = "the code has no result";
    return false;
  }
  return true;
}

// Only stores the play, behind a shared pointer to const; nothing is encoded yet.
ReplayText ReplayText::Of(ReplayCode code) {
  ReplayText t;
  t.code_ = std::make_shared<const ReplayCode>(std::move(code));
  return t;
}

// The first call encodes and keeps the text in text_, and later calls return that same string.
// Without a play the text is empty.
const std::string& ReplayText::str() const {
  if (!text_) text_ = code_ ? EncodeReplay(*code_) : std::string();
  return *text_;
}

}  // namespace pf::autoplay
