// A scene with one broken piece fails to load, names the file, the object path and the field, and
// creates nothing.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/scenefile/SceneLoader.h"
#include "scenefile/SceneTestSupport.h"

namespace pf::test {
namespace {

// One row of the table below. The name becomes the last part of the gtest test name, so it has to
// be unique in the table and made of letters, digits or underscores. A row holds the text of the
// "objects" array alone; the test adds the header around it, so a row can break an object but not
// the header.
struct BrokenCase {
  const char* name;
  const char* objects;  // the scene's "objects" array
  // Template name without ".json", mapped to the template's whole JSON. Empty for rows that break
  // the scene itself, including the ones where the missing template is the point.
  std::map<std::string, std::string> templates;
  const char* expected;  // the one error, after "assets/"
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the same namespace
// as BrokenCase. Without it a failing row would be printed as a dump of the struct's raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.name;
}

// A root with a probe and a child carrying a target; each case breaks one thing.
const BrokenCase kCases[] = {
    {"UnknownClass",
     R"([{"name": "Root", "components": [{"type": "Nope"}]}])",
     {},
     "scenes/0-t.json: Root: Nope: unknown component class 'Nope'"},
    {"UnknownField",
     R"([{"name": "Root", "components": [{"type": "SfProbe", "fields": {"bogus": 1}}]}])",
     {},
     "scenes/0-t.json: Root: SfProbe.bogus: unknown field"},
    {"WrongKind",
     R"([{"name": "Root", "components": [{"type": "SfProbe", "fields": {"count": "3"}}]}])",
     {},
     "scenes/0-t.json: Root: SfProbe.count: expected a whole number in the 32-bit range"},
    {"IntOutOfRange",
     R"([{"name": "Root", "components": [{"type": "SfProbe", "fields": {"count": 3000000000}}]}])",
     {},
     "scenes/0-t.json: Root: SfProbe.count: expected a whole number in the 32-bit range"},
    {"ColorOutOfRange",
     R"([{"name": "Root", "components": [{"type": "SfProbe", "fields": {"tint": [2, 0, 0]}}]}])",
     {},
     "scenes/0-t.json: Root: SfProbe.tint: color channels are 0..1"},
    {"FloatBeyondFloatRange",
     R"([{"name": "Root", "components": [{"type": "SfProbe", "fields": {"speed": 1e300}}]}])",
     {},
     "scenes/0-t.json: Root: SfProbe.speed: expected a number in the float range"},
    {"VectorFieldBeyondFloatRange",
     R"([{"name": "Root", "components": [{"type": "SfProbe", "fields": {"offset": [0, -3.5e38, 0]}}]}])",
     {},
     "scenes/0-t.json: Root: SfProbe.offset: expected [x, y, z] in the float range"},
    {"TransformBeyondFloatRange",
     R"([{"name": "Root", "children": [{"name": "Kid", "position": [1e300, 0, 0]}]}])",
     {},
     "scenes/0-t.json: Root/Kid: position: expected [x, y, z] in the float range"},
    {"ListNotArray",
     R"([{"name": "Root", "components": [{"type": "SfProbe", "fields": {"numbers": 3}}]}])",
     {},
     "scenes/0-t.json: Root: SfProbe.numbers: expected a list of int"},
    {"BadPath",
     R"([{"name": "Root", "components": [{"type": "SfProbe", "fields": {"other": "Root/Missing"}}],
          "children": [{"name": "Kid"}]}])",
     {},
     "scenes/0-t.json: Root: SfProbe.other: 'Root/Missing' names no object"},
    {"AmbiguousPath",
     R"([{"name": "Root", "components": [{"type": "SfProbe", "fields": {"other": "Root/Kid"}}],
          "children": [{"name": "Kid"}, {"name": "Kid"}]}])",
     {},
     "scenes/0-t.json: Root: SfProbe.other: 'Root/Kid' is ambiguous: 2 objects named 'Kid' on that "
     "level"},
    {"MissingComponentOnTarget",
     R"([{"name": "Root", "components": [{"type": "SfProbe", "fields": {"target": "Root/Kid"}}],
          "children": [{"name": "Kid"}]}])",
     {},
     "scenes/0-t.json: Root: SfProbe.target: 'Root/Kid' has no component SfTarget"},
    {"BindingTargetPath",
     R"([{"name": "Canvas", "children": [{"name": "Resume", "components": [{"type": "SfProbe",
          "fields": {"onClicks": [{"target": "Canvas/GameMgr", "component": "SfTarget", "op": "Hit"}]}}]}]}])",
     {},
     "scenes/0-t.json: Canvas/Resume: SfProbe.onClicks[0]: target 'Canvas/GameMgr' names no "
     "object"},
    {"BindingTargetLacksClass",
     R"([{"name": "Root", "components": [{"type": "SfProbe",
          "fields": {"onClick": {"target": "Root", "component": "SfTarget", "op": "Hit"}}}]}])",
     {},
     "scenes/0-t.json: Root: SfProbe.onClick: target 'Root' has no component SfTarget"},
    {"BindingBadOp",
     R"([{"name": "Root", "components": [{"type": "SfTarget"}, {"type": "SfProbe",
          "fields": {"onClick": {"target": "Root", "component": "SfTarget", "op": "Nope"}}}]}])",
     {},
     "scenes/0-t.json: Root: SfProbe.onClick: SfTarget has no operation 'Nope'"},
    {"BindingArgOfWrongKind",
     R"([{"name": "Root", "components": [{"type": "SfTarget"}, {"type": "SfProbe",
          "fields": {"onClick": {"target": "Root", "component": "SfTarget", "op": "Add", "arg": "x"}}}]}])",
     {},
     "scenes/0-t.json: Root: SfProbe.onClick: Add takes a whole number as arg"},
    {"RelativePathOutsideTemplate",
     R"([{"name": "Root", "components": [{"type": "SfProbe", "fields": {"other": "./Kid"}}],
          "children": [{"name": "Kid"}]}])",
     {},
     "scenes/0-t.json: Root: SfProbe.other: './Kid': './' paths are only for objects inside "
     "templates"},
    {"MissingTemplate",
     R"([{"name": "Board", "template": "ghost"}])",
     {},
     "scenes/0-t.json: Board: template: template 'ghost' not found (assets/templates/ghost.json)"},
    {"MissingTemplateInField",
     R"([{"name": "Root", "components": [{"type": "SfProbe", "fields": {"prefab": {"template": "ghost"}}}]}])",
     {},
     "scenes/0-t.json: Root: SfProbe.prefab: template 'ghost' not found "
     "(assets/templates/ghost.json)"},
    {"TemplateCycle",
     R"([{"template": "a"}])",
     {{"a", R"({"name": "a", "children": [{"template": "b"}]})"},
      {"b", R"({"name": "b", "children": [{"template": "a"}]})"}},
     "templates/b.json: b/a: template: template cycle: a -> b -> a"},
    {"ErrorInsideTemplate",
     R"([{"template": "t"}])",
     {{"t",
       R"({"name": "t", "children": [{"name": "Kid", "components": [{"type": "SfProbe", "fields": {"bogus": 1}}]}]})"}},
     "templates/t.json: t/Kid: SfProbe.bogus: unknown field"},
    {"AbsolutePathInTemplate",
     R"([{"name": "Root"}, {"template": "t"}])",
     {{"t", R"({"name": "t", "components": [{"type": "SfProbe", "fields": {"other": "Root"}}]})"}},
     "templates/t.json: t: SfProbe.other: 'Root': a template may only name its own objects ('./…') "
     "or templates"},
    {"UnknownObjectKey",
     R"([{"name": "Root", "posiiton": [0, 0, 0]}])",
     {},
     "scenes/0-t.json: Root: posiiton: unknown key"},
};

// gtest makes a new fixture for each row, so no objects or files carry over from one row to the
// next.
class SceneLoaderErrors : public ::testing::TestWithParam<BrokenCase> {
 protected:
  // Runs after the members below are constructed, so the test classes are registered while w
  // already exists. The plain tests further down keep the same order by hand.
  void SetUp() override { RegisterSceneTestComponents(); }
  TestWorld w;
  TestAssets assets;
};

// Checks each row twice: first through validation, which returns its errors, then through a real
// build, which reports failure by its result and in the log. Both have to give the same text, so a
// change to a message in the loader needs a change to the row.
TEST_P(SceneLoaderErrors, ReportsOneErrorAndBuildsNothing) {
  const BrokenCase& c = GetParam();
  // Templates have to be on disk before validation, which follows references into them. In
  // TemplateCycle the scene names only "a"; the error is found in b.json, the file that closes the
  // circle a -> b -> a, and is reported under that file and not under the scene.
  for (const auto& [name, json] : c.templates) assets.Template(name, json);
  // The row's text already has its own square brackets, so only the header and the closing brace
  // are added here.
  std::string file = assets.Scene(
      "0-t.json", std::string(R"({"scene": "t", "buildIndex": 0, "objects": )") + c.objects + "}");
  std::vector<std::string> errors = ValidateSceneFile(assets.dir(), file);
  // Has to be an ASSERT: with an empty list, errors[0] on the next line would read past the end.
  // Exactly one also means that a broken field brings no follow-up errors, for example from the
  // other, well-formed objects in the row.
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  // Compares the whole message. It starts at "assets/" although the folder lies under a temporary
  // path, so the text is the same on every machine.
  EXPECT_EQ(errors[0], std::string("assets/") + c.expected);

  // Loads the same file for real. In rows such as MissingComponentOnTarget both Root and Kid are
  // well-formed and only the link between them is wrong, so the zero count below shows that not
  // even the good objects stay behind.
  EXPECT_FALSE(BuildSceneFile(assets.dir(), file));
  EXPECT_EQ(w->objectCount(), 0u);
  EXPECT_TRUE(log::Contains(std::string("assets/") + c.expected));
}

// Makes one test per row, and the lambda takes the test's name from the row. Without it the tests
// would be numbered, and adding a row in the middle would rename the ones after it.
INSTANTIATE_TEST_SUITE_P(Cases, SceneLoaderErrors, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Covers two things the table can't: text that doesn't parse at all, and a file with more than one
// error.
TEST(SceneLoaderFileErrors, ReportsMalformedFilesAndEveryErrorOfAFile) {
  TestWorld w;
  RegisterSceneTestComponents();
  TestAssets assets;
  // The array and the outer object are left open, so the parser reaches the end of the text too
  // early.
  std::string bad = assets.Scene("0-bad.json", R"({"scene": "x", "buildIndex": 0, "objects": [)");
  std::vector<std::string> e = ValidateSceneFile(assets.dir(), bad);
  ASSERT_EQ(e.size(), 1u);
  // rfind with start position 0 is a "starts with" check: it gives 0 only if the prefix stands at
  // the very beginning. What follows is left open, so the parser's own wording may change.
  EXPECT_EQ(e[0].rfind("assets/scenes/0-bad.json: is not valid JSON", 0), 0u) << e[0];

  // The unknown class in A must not keep B from being checked. Layer 40 lies outside 0..31.
  std::string two = assets.Scene("1-two.json", R"({"scene": "two", "buildIndex": 1, "objects": [
      {"name": "A", "components": [{"type": "Nope"}]},
      {"name": "B", "layer": 40}]})");
  e = ValidateSceneFile(assets.dir(), two);
  // The order counts too: errors come in the order of the objects in the file.
  EXPECT_EQ(e, (std::vector<std::string>{
                   "assets/scenes/1-two.json: A: Nope: unknown component class 'Nope'",
                   "assets/scenes/1-two.json: B: layer: expected a whole number 0..31"}));
}

// `levels` objects named "n", each the only child of the one before; the last holds `inner`.
std::string Chain(int levels, const std::string& inner = "") {
  // Chain(2, "X") gives {"name": "n", "children": [{"name": "n", "children": [X]}]}. With the
  // default inner text the last object has an empty "children" array, which adds no level.
  std::string open, close;
  for (int i = 0; i < levels; ++i) {
    open += R"({"name": "n", "children": [)";
    close += "]}";
  }
  return open + inner + close;
}

// The path of the deepest object that Chain(levels) makes: ChainPath(3) is "n/n/n". The loop
// starts at 1 because the first "n" is already there.
std::string ChainPath(int levels) {
  std::string path = "n";
  for (int i = 1; i < levels; ++i) path += "/n";
  return path;
}

// Fixes the depth limit at exactly 100 levels, for nesting written in one file and for nesting
// that arises only when a template is placed.
TEST(SceneLoaderFileErrors, RefusesTreesNestedTooDeepWithoutExhaustingTheStack) {
  TestWorld w;
  RegisterSceneTestComponents();
  TestAssets assets;
  // Each call writes 0-deep.json anew and validates it, so the calls share one file name and the
  // expected text can be built once. It captures assets by reference and so also sees the template
  // written later.
  auto scene = [&](const std::string& objects) {
    return ValidateSceneFile(
        assets.dir(),
        assets.Scene("0-deep.json",
                     R"({"scene": "d", "buildIndex": 0, "objects": [)" + objects + "]}"));
  };
  // The error sits on the "children" key of the 100th object, the last one allowed, so the path
  // has 100 names however deep the file goes on.
  const std::string tooDeep = "assets/scenes/0-deep.json: " + ChainPath(100) +
                              ": children: objects are nested more than 100 levels deep";
  EXPECT_EQ(scene(Chain(100)), std::vector<std::string>{});
  // One level too many and 20000 levels give the same single error: the walk stops at the limit
  // and doesn't report the levels below it.
  EXPECT_EQ(scene(Chain(101)), std::vector<std::string>{tooDeep});
  EXPECT_EQ(scene(Chain(20000)), std::vector<std::string>{tooDeep});

  // A template's own levels count where it is placed: 59 levels below its root.
  assets.Template("tall", Chain(60));
  // 40 levels of the scene plus 60 of the template make exactly 100: the template's root is at
  // level 41 and its deepest object at 41 + 59 = 100.
  EXPECT_EQ(scene(Chain(40, R"({"template": "tall"})")), std::vector<std::string>{});
  // One more level in the scene puts the deepest object at 101. The error names the place in the
  // scene where the template is used, since tall.json alone is within the limit. The unnamed
  // placement appears in the path as "tall", the template's name, not as "n", its root's name.
  EXPECT_EQ(
      scene(Chain(41, R"({"template": "tall"})")),
      std::vector<std::string>{"assets/scenes/0-deep.json: " + ChainPath(41) +
                               "/tall: template: objects are nested more than 100 levels deep"});
}

}  // namespace
}  // namespace pf::test
