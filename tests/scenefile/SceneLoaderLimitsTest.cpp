// Files that are valid JSON in form but beyond what the loader can hold (numbers beyond a double,
// values nested without end, names that would leave the asset folder) are refused with one error
// naming the file, by validation and by loading alike, and never stop the process.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/scenefile/SceneLoader.h"
#include "scenefile/SceneTestSupport.h"

namespace pf::test {
namespace {

// Holds std::string and not const char*, because several rows are put together at run time by the
// helpers below.
struct LimitCase {
  const char* name;
  // The whole file and not just its objects, since one row breaks the header.
  std::string file;      // the whole scene file
  // An empty string doesn't mean "no error": it marks the row with the very long number, for which
  // the test checks only the start and the length of the message.
  std::string expected;  // the one error, after "assets/scenes/0-t.json: "
};

void PrintTo(const LimitCase& c, std::ostream* os) {
  *os << c.name;
}

// Takes the text between the brackets of "objects", so several objects are passed separated by
// commas and an empty string gives an empty scene.
std::string SceneWith(const std::string& objects) {
  return R"({"scene": "t", "buildIndex": 0, "objects": [)" + objects + "]}";
}

// Nested(3, "1") gives "[[[1]]]".
std::string Nested(size_t levels, const std::string& inner) {
  return std::string(levels, '[') + inner + std::string(levels, ']');
}

// One object named Root with a single component. The fields are passed as key and value pairs
// without the outer braces, for example "speed": 1e309.
std::string Component(const std::string& type, const std::string& fields) {
  return R"({"name": "Root", "components": [{"type": ")" + type + R"(", "fields": {)" + fields +
         "}}]}";
}

// Ends with an open quote: a row adds the number as written in the file and the closing quote. The
// middle part is the JSON library's own message, so a library that words it differently breaks
// these rows.
const std::string kBigNumber =
    "holds a number too large to read: [json.exception.out_of_range.406] "
    "number overflow parsing '";

// The number rows fail in the parser: 1e309 is above the largest double, about 1.8e308, so the
// error has no object path. The asset name rows parse well and fail at the field. In ClipWithNul
// the JSON escape becomes a real zero byte, which the message shows as \x00. SpriteWithBackslash
// holds ..\x after parsing and is refused for its backslash, though it also starts with a dot.
std::vector<LimitCase> Cases() {
  const std::string digits(5000, '7');
  return {
      {"ExponentBeyondDouble", SceneWith(Component("SfProbe", R"("speed": 1e309)")),
       kBigNumber + "1e309'"},
      {"NegativeExponentBeyondDouble", SceneWith(R"({"name": "A", "position": [0, -1e400, 0]})"),
       kBigNumber + "-1e400'"},
      {"FiveThousandDigitsInTheHeader",
       R"({"scene": "t", "buildIndex": )" + digits + R"(, "objects": []})", ""},
      {"ValueNestedTooDeep",
       SceneWith(Component("SfProbe", R"("numbers": )" + Nested(100000, "1"))),
       "Root: SfProbe.numbers: the value is nested more than 32 levels deep"},
      {"ClipLeavingTheSoundFolder",
       SceneWith(Component("AudioSource", R"("clip": "../../../../etc/passwd")")),
       "Root: AudioSource.clip: '../../../../etc/passwd' is not an asset name (a part starts with "
       "'.', which could leave the folder)"},
      {"ClipWithNul", SceneWith(Component("AudioSource", R"("clip": "coin\u0000/../x")")),
       "Root: AudioSource.clip: 'coin\\x00/../x' is not an asset name (letters, digits, ' ', '-', "
       "'_', '.' and '/')"},
      {"AbsoluteTexture", SceneWith(Component("MeshRenderer", R"("texture": "/dev/zero")")),
       "Root: MeshRenderer.texture: '/dev/zero' is not an asset name (an empty part)"},
      {"SpriteWithBackslash", SceneWith(Component("Image", R"("sprite": "..\\x")")),
       "Root: Image.sprite: '..\\x' is not an asset name (letters, digits, ' ', '-', '_', '.' and "
       "'/')"},
  };
}

// Has no members; the test body makes its own world and asset folder for each row.
class SceneLoaderLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(SceneLoaderLimits, RefusesTheFileWithOneErrorAndBuildsNothing) {
  TestWorld w;  // its engine has the audio, render and interface classes
  RegisterSceneTestComponents();
  const LimitCase& c = GetParam();
  TestAssets assets;
  const std::string file = assets.Scene("0-t.json", c.file);
  const std::string prefix = "assets/scenes/0-t.json: ";
  std::vector<std::string> errors = ValidateSceneFile(assets.dir(), file);
  // Guards the errors[0] below. The list isn't printed on failure, unlike in the tests with short
  // messages.
  ASSERT_EQ(errors.size(), 1u);
  if (c.expected.empty()) {
    // Only the start is fixed: the number is quoted, cut short.
    EXPECT_EQ(errors[0].rfind(prefix + kBigNumber + "77777", 0), 0u) << errors[0];
    // The check on the start would also pass if all 5000 digits were quoted; this bound shows that
    // they are cut.
    EXPECT_LT(errors[0].size(), 300u);
  } else {
    EXPECT_EQ(errors[0], prefix + c.expected);
  }

  // The build must refuse what validation refused. The listing below still expects one entry, so a
  // scene whose file can't be read is not dropped from the list.
  EXPECT_FALSE(BuildSceneFile(assets.dir(), file));
  EXPECT_EQ(w->objectCount(), 0u);
  // The header is read at start-up for every scene: that must not stop the process either.
  EXPECT_EQ(ListSceneFiles(assets.dir()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneLoaderLimits, ::testing::ValuesIn(Cases()),
                         [](const auto& row) { return std::string(row.param.name); });

// The scene here is correct and only refers to the template, so the error has to carry the
// template's path.
TEST(SceneLoaderLimitsTemplates, ATemplateWithAHugeNumberIsNamedAsTheFileAtFault) {
  TestWorld w;
  RegisterSceneTestComponents();
  TestAssets assets;
  assets.Template("big", R"({"name": "B", "scale": [1, 1, 1e999]})");
  const std::string file = assets.Scene("0-t.json", SceneWith(R"({"template": "big"})"));
  std::vector<std::string> errors = ValidateSceneFile(assets.dir(), file);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "assets/templates/big.json: " + kBigNumber + "1e999'");
  // Checking the whole folder must find the problem as well. Only a non-empty result is asked for,
  // not which messages it holds.
  EXPECT_NE(ValidateAssets(assets.dir()), std::vector<std::string>{});
}

// The counterpart to the refused names above: an empty clip is accepted, and so are a '/', a
// space, a '-' and a '.' that doesn't begin a part. Uses only the engine's own classes, so the
// test components aren't registered.
TEST(SceneLoaderLimitsNames, PlainNamesInSubfoldersStayAllowed) {
  TestWorld w;
  TestAssets assets;
  const std::string file = assets.Scene(
      "0-t.json",
      SceneWith(R"({"name": "A", "components": [{"type": "AudioSource", "fields": {"clip": ""}},
                   {"type": "MeshRenderer", "fields": {"texture": "city/facade-a 2.v1"}}]})"));
  EXPECT_EQ(ValidateSceneFile(assets.dir(), file), std::vector<std::string>{});
}

// Checks two limits: one on how many objects a scene may expand to, one on how many errors a
// single file may report.
TEST(SceneLoaderLimitsSize, ASmallFileCannotMakeMillionsOfObjectsOrErrors) {
  TestWorld w;
  TestAssets assets;
  // Eight small templates, each making ten of the next: 11 million objects if expanded.
  for (int k = 1; k <= 8; ++k) {
    std::string children;
    // The k < 8 condition leaves f8 without children, which ends the chain. f1 makes 1 object, f2
    // 10, and so on up to 10 million for f8: 11,111,111 together.
    for (int i = 0; k < 8 && i < 10; ++i)
      children += std::string(i ? "," : "") + R"({"template": "f)" + std::to_string(k + 1) + "\"}";
    assets.Template("f" + std::to_string(k), R"({"name": "N", "children": [)" + children + "]}");
  }
  std::vector<std::string> errors =
      ValidateSceneFile(assets.dir(), assets.Scene("0-t.json", SceneWith(R"({"template": "f1"})")));
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("makes more than 100000 objects (templates' objects included)"),
            std::string::npos)
      << errors[0];
  // Passing the limit must not be reported again for each of the many placements left to visit.
  EXPECT_LT(errors.size(), 10u);

  // Thousands of problems: the first thousand, then one line saying there are more.
  std::string objects;
  // All 5000 objects have the same name and the same bad key, so their messages are identical and
  // leave a single line. The second entry is counted but its text isn't checked.
  for (int i = 0; i < 5000; ++i) objects += std::string(i ? "," : "") + R"({"name": "A", "x": 1})";
  errors = ValidateSceneFile(assets.dir(), assets.Scene("1-t.json", SceneWith(objects)));
  ASSERT_EQ(errors.size(), 2u) << "the same text is reported once";
  EXPECT_EQ(errors[0], "assets/scenes/1-t.json: A: x: unknown key");
  objects.clear();
  // The names A0 to A4999 make each message different, so nothing is merged: 1000 messages and the
  // closing line give 1001.
  for (int i = 0; i < 5000; ++i)
    objects += std::string(i ? "," : "") + R"({"name": "A)" + std::to_string(i) + R"(", "x": 1})";
  errors = ValidateSceneFile(assets.dir(), assets.Scene("1-t.json", SceneWith(objects)));
  ASSERT_EQ(errors.size(), 1001u);
  EXPECT_EQ(errors.back(),
            "assets/scenes/1-t.json: more than 1000 problems; the rest are not shown");
}

// The name is part of the object's path, so without shortening, each of the four messages would
// carry 100000 bytes.
TEST(SceneLoaderLimitsSize, ALongNameIsRefusedAndNotRepeatedInEveryMessage) {
  TestWorld w;
  TestAssets assets;
  const std::string name(100000, 'n');
  const std::string file =
      assets.Scene("0-t.json", SceneWith(R"({"name": ")" + name + R"(", "x": 1, "y": 2, "z": 3})"));
  std::vector<std::string> errors = ValidateSceneFile(assets.dir(), file);
  // One error for the name and one for each of the unknown keys x, y and z: a refused name doesn't
  // stop the checks on the rest of the object.
  ASSERT_EQ(errors.size(), 4u);
  const std::string shown = std::string(40, 'n') + "...";
  EXPECT_EQ(errors[0], "assets/scenes/0-t.json: " + shown + ": name: longer than 256 bytes");
  // The name message is 96 bytes long with the shortened name, so 120 leaves some room but not for
  // a longer quote.
  for (const std::string& e : errors) EXPECT_LT(e.size(), 120u) << e;
}

}  // namespace
}  // namespace pf::test
