// The store's meaning, held to by both implementations. The SQLite store is also checked after a
// save and a reopen, so every value must survive the file as well as memory.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/TempDir.h"
#include "engine/backends/null/MemoryPreferences.h"
#include "engine/backends/sqlite/SqlitePreferences.h"

namespace pf {
namespace {

// Runs one set of tests over two preference stores, each wrapped in a struct with the same Open
// and Reopen. The fixture opens a store on a path in a temporary directory, a test writes through
// prefs_, and ExpectLiveAndReopened runs the test's check before and after Reopen. For SQLite that
// step replaces the object behind prefs_, so a reference taken earlier must not be used after it.
// For the memory store it does nothing, and the check simply runs twice on the same object.
struct MemoryStore {
  static std::unique_ptr<Preferences> Open(const std::string&) {
    return std::make_unique<MemoryPreferences>();
  }
  static void Reopen(std::unique_ptr<Preferences>&, const std::string&) {}
};

struct SqliteStore {
  static std::unique_ptr<Preferences> Open(const std::string& path) {
    return SqlitePreferences::Open(path);
  }
  // What the next launch sees.
  static void Reopen(std::unique_ptr<Preferences>& prefs, const std::string& path) {
    ASSERT_TRUE(prefs->Save());
    // The old store must be gone before the file is opened again. Assigning straight over it would
    // open the second store while the first was still alive.
    prefs.reset();
    prefs = SqlitePreferences::Open(path);
  }
};

template <typename Store>
class PreferencesTest : public ::testing::Test {
 protected:
  // Runs check on the live store, then again on the store reopened after a save.
  template <typename Check>
  void ExpectLiveAndReopened(Check check) {
    {
      SCOPED_TRACE("live");
      check(*prefs_);
    }
    Store::Reopen(prefs_, path_);
    SCOPED_TRACE("reopened");
    check(*prefs_);
  }

  // The order of these members matters: path_ is built from dir_, and prefs_ from path_.
  // Destruction runs backwards, so the store closes before its directory is removed.
  test::TempDir dir_;
  std::string path_ = dir_.File("prefs.db");
  std::unique_ptr<Preferences> prefs_ = Store::Open(path_);
};

using Stores = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(PreferencesTest, Stores);

TYPED_TEST(PreferencesTest, AbsentKeysReadAsAbsentValues) {
  // One written key keeps the store from being empty, so the absent keys are looked up beside a
  // real entry.
  this->prefs_->SetInt("present", 7);
  this->ExpectLiveAndReopened([](Preferences& p) {
    EXPECT_EQ(p.GetInt("Coins"), 0);
    EXPECT_EQ(p.GetFloat("AdsCache"), 0.0f);
    EXPECT_EQ(p.GetFloat("AdsCache", 2.5f), 2.5f);
    EXPECT_EQ(p.GetString("LastOpenedTime"), "");
    EXPECT_FALSE(p.HasKey("Coins"));
    EXPECT_TRUE(p.HasKey("present"));
  });
}

// The type held in value decides which setter writes the case and which getter reads it back.
struct ValueCase {
  const char* name;
  std::string key;
  PrefValue value;
};

TYPED_TEST(PreferencesTest, ValuesReadBackExactly) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Edge values that a detour through text, a wider type or a C string could change. The length 3
  // keeps the text from ending at its zero byte, and the UTF-8 literal is split because the c of
  // "chse" would otherwise be read as part of the hex escape.
  const ValueCase cases[] = {
      {"int zero", "i0", int32_t{0}},
      {"int min", "imin", std::numeric_limits<int32_t>::min()},
      {"int max", "imax", std::numeric_limits<int32_t>::max()},
      {"float fraction", "f", -1234.5678f},
      {"float smallest", "fden", std::numeric_limits<float>::denorm_min()},
      {"float largest", "fmax", std::numeric_limits<float>::max()},
      {"float infinity", "finf", -std::numeric_limits<float>::infinity()},
      {"float nan", "fnan", nan},
      {"empty text", "s0", std::string()},
      {"negative time stamp", "LastOpenedTime", std::string("-8585377443661675139")},
      {"utf-8 text", "s8",
       std::string("F\xC3\xBC"
                   "chse \xF0\x9F\xA6\x8A")},
      {"text with a zero byte", "snul", std::string("a\0b", 3)},
      {"long text", "slong", std::string(100000, 'x')},
  };
  for (const ValueCase& c : cases)
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          // if constexpr drops the branches for other types, which would not compile, such as
          // SetInt with a string.
          if constexpr (std::is_same_v<T, int32_t>) this->prefs_->SetInt(c.key, v);
          if constexpr (std::is_same_v<T, float>) this->prefs_->SetFloat(c.key, v);
          if constexpr (std::is_same_v<T, std::string>) this->prefs_->SetString(c.key, v);
        },
        c.value);

  this->ExpectLiveAndReopened([&](Preferences& p) {
    for (const ValueCase& c : cases) {
      SCOPED_TRACE(c.name);
      // Needed because an absent key reads as 0 or "", which would pass for the "int zero" and
      // "empty text" cases.
      ASSERT_TRUE(p.HasKey(c.key));
      if (const auto* i = std::get_if<int32_t>(&c.value)) {
        EXPECT_EQ(p.GetInt(c.key), *i);
      }
      if (const auto* s = std::get_if<std::string>(&c.value)) {
        EXPECT_EQ(p.GetString(c.key), *s);
      }
      if (const auto* f = std::get_if<float>(&c.value)) {
        // NaN is not equal to itself, so it needs its own test. The fallback 1.0f is not among the
        // cases, so a value that was not found cannot pass.
        if (std::isnan(*f)) {
          EXPECT_TRUE(std::isnan(p.GetFloat(c.key, 1.0f)));
        } else {
          EXPECT_EQ(p.GetFloat(c.key, 1.0f), *f);
        }
      }
    }
  });
}

TYPED_TEST(PreferencesTest, WritingAnotherTypeReplacesValueAndType) {
  Preferences& p = *this->prefs_;
  p.SetInt("k", 5);
  p.SetString("k", "five");
  // A getter of another type treats the key as absent and gives the fallback: 0 here, 9.0f on the
  // next line.
  EXPECT_EQ(p.GetInt("k"), 0);
  EXPECT_EQ(p.GetFloat("k", 9.0f), 9.0f);
  p.SetFloat("k", 5.5f);
  this->ExpectLiveAndReopened([](Preferences& q) {
    EXPECT_EQ(q.GetFloat("k"), 5.5f);
    EXPECT_EQ(q.GetInt("k"), 0);
    EXPECT_EQ(q.GetString("k"), "");
    // One entry shows that the float took the place of the string and was not stored beside it.
    ASSERT_EQ(q.Entries().size(), 1u);
    EXPECT_TRUE(std::holds_alternative<float>(q.Entries()[0].value));
  });
}

TYPED_TEST(PreferencesTest, KeysAreExactAndEntriesSortedByteWise) {
  // Each key differs from "Coins" only in case, spacing or a hidden byte; all must stay apart.
  const std::string keys[] = {"Coins",  "coins",   "COINS",   "Coins ",
                              " Coins", "Coins\t", "Coins  ", std::string("Coins\0", 6),
                              "",       "Coin"};
  // Values start at 1 so that none equals the 0 of an absent key. If two keys were merged, the
  // earlier one would read the later one's number.
  for (size_t i = 0; i < std::size(keys); ++i) this->prefs_->SetInt(keys[i], int32_t(i + 1));
  std::vector<std::string> sorted(std::begin(keys), std::end(keys));
  // Byte order puts "" first, then " Coins", "COINS", "Coin", "Coins"; after those come "Coins"
  // with a zero byte, with a tab and with spaces, and "coins" last.
  std::sort(sorted.begin(), sorted.end());

  this->ExpectLiveAndReopened([&](Preferences& p) {
    for (size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(p.GetInt(keys[i]), int32_t(i + 1)) << i;
    EXPECT_FALSE(p.HasKey("Coins   "));
    std::vector<std::string> listed;
    for (const PrefEntry& e : p.Entries()) listed.push_back(e.key);
    EXPECT_EQ(listed, sorted);
  });
}

TYPED_TEST(PreferencesTest, DeleteKeyRemovesOnlyThatKey) {
  Preferences& p = *this->prefs_;
  p.SetInt("a", 1);
  p.SetString("b", "two");
  // Besides the check, this saves "b" to the SQLite file, so the delete below has to remove a
  // stored entry.
  this->ExpectLiveAndReopened([](Preferences& q) { EXPECT_TRUE(q.HasKey("b")); });
  // Goes through prefs_ again because p may refer to the store that the reopen destroyed.
  this->prefs_->DeleteKey("b");
  this->prefs_->DeleteKey("never written");
  this->ExpectLiveAndReopened([](Preferences& q) {
    EXPECT_FALSE(q.HasKey("b"));
    EXPECT_EQ(q.GetString("b"), "");
    EXPECT_EQ(q.GetInt("a"), 1);
    EXPECT_EQ(q.Entries().size(), 1u);
  });
}

// The last write wins even though the key was deleted, and changed type, before any save.
TYPED_TEST(PreferencesTest, KeyWrittenAgainAfterDeleteHoldsNewValue) {
  Preferences& p = *this->prefs_;
  p.SetInt("a", 1);
  p.DeleteKey("a");
  p.SetString("a", "back");
  this->ExpectLiveAndReopened([](Preferences& q) { EXPECT_EQ(q.GetString("a"), "back"); });
}

}  // namespace
}  // namespace pf
