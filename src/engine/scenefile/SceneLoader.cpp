/*
 * Loads scenes in two phases: Prepare reads, parses and checks a file into a PreparedScene, and
 * Build turns that into world objects once its error list is found empty. RegisterSceneFiles gives
 * the world one load function per scene, and these share a SceneCache that can skip the first
 * phase; BuildSceneFile runs both phases on each call. The validating functions stop after the
 * checks and return the problems as text. Build works from node addresses, so a prepared tree has
 * to stay in place while it runs.
 */
#include "engine/scenefile/SceneLoader.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <unordered_set>

#include "engine/AssetFiles.h"
#include "engine/InputLimits.h"
#include "engine/World.h"
#include "engine/scenefile/FieldChecker.h"
#include "engine/scenefile/ObjectParser.h"
#include "engine/scenefile/SceneFiles.h"
#include "engine/scenefile/TemplateLibrary.h"
#include "platform/Log.h"

namespace pf {

namespace fs = std::filesystem;
using namespace scenefile;

namespace {

// One scene file after the first phase. Not movable: the library refers to the error list.
struct PreparedScene {
  // errors is declared before templates, so it is constructed before the library that refers to it
  // and destroyed after it.
  explicit PreparedScene(const fs::path& assetDir) : templates(assetDir, errors) {}
  ErrorList errors;
  TemplateLibrary templates;
  std::vector<NodeSpec> roots;
  std::string display;
  WriteCache writes;  // the plain field values, read at the first build
};

// Checks every template asked for so far, including those that checking asks for.
void CheckTemplates(TemplateLibrary& templates, ErrorList& errors) {
  while (TemplateLibrary::Entry* e = templates.NextUnchecked()) {
    // Set before the check, so the entry already counts as checked while CheckTree asks for
    // further templates.
    e->checked = true;
    FieldChecker checker(nullptr, templates, errors);
    checker.CheckTree(*e->root, e->displayFile);
  }
}

// Components whose class may only be placed in certain scenes, wherever a template put them.
void CheckSceneOnly(const NodeSpec& node, const std::string& parentPath, const std::string& scene,
                    const std::string& file, ErrorList& errors) {
  const std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
  for (const ComponentSpec& c : node.components) {
    const std::vector<std::string>& allowed = c.type->onlyInScenes;
    // An empty list puts no limit on the class.
    if (allowed.empty() || std::find(allowed.begin(), allowed.end(), scene) != allowed.end())
      continue;
    std::string names;
    for (const std::string& a : allowed) names += (names.empty() ? "'" : ", '") + a + "'";
    errors.push_back({file, path, c.type->name,
                      "runs only in the scenes " + names + ", not in '" + scene + "'"});
  }
  for (const NodeSpec& child : node.children) CheckSceneOnly(child, path, scene, file, errors);
}

// The result is never null; what went wrong is in its error list, which callers look at before
// building. Faults in the header do not stop the parse, so the problems of the objects are found
// in the same run. A file without a readable document or an "objects" array ends early, as there
// is no tree to check.
std::unique_ptr<PreparedScene> Prepare(const fs::path& assetDir, const fs::path& file) {
  auto p = std::make_unique<PreparedScene>(assetDir);
  p->display = DisplayName(assetDir, file);
  std::optional<nlohmann::json> doc = ReadJsonFile(file, p->display, p->errors);
  if (!doc) return p;
  if (!doc->is_object()) {
    p->errors.push_back({p->display, "", "", "a scene file holds one JSON object"});
    return p;
  }
  for (const auto& [key, v] : doc->items())
    if (key != "scene" && key != "buildIndex" && key != "objects")
      p->errors.push_back({p->display, "", key, "unknown key"});
  if (!doc->contains("scene") || !(*doc)["scene"].is_string())
    p->errors.push_back({p->display, "", "scene", "a scene needs a name"});
  if (!doc->contains("buildIndex") || !(*doc)["buildIndex"].is_number_integer() ||
      (*doc)["buildIndex"].get<int64_t>() < 0 || (*doc)["buildIndex"].get<int64_t>() > 1000)
    p->errors.push_back({p->display, "", "buildIndex", "expected a whole number 0..1000"});
  auto objects = doc->find("objects");
  if (objects == doc->end() || !objects->is_array()) {
    p->errors.push_back({p->display, "", "objects", "expected an array of objects"});
    return p;
  }
  // One parser for all roots, so that its object limit covers the file.
  ObjectParser parser(p->display, p->templates, p->errors);
  // Sized up front, so each root is parsed in its final place.
  p->roots.resize(objects->size());
  // Depth -1 says that no template root is above. No default name is given, so a root needs a
  // "name" or a template that supplies one.
  for (size_t i = 0; i < objects->size(); ++i)
    parser.Parse((*objects)[i], p->roots[i], "", -1, false);
  // Waits until the last root is parsed, so that the checker is given the complete scene.
  FieldChecker checker(&p->roots, p->templates, p->errors);
  for (const NodeSpec& root : p->roots) checker.CheckTree(root, p->display);
  // Follows the scene's own check, because that can ask for templates as well.
  CheckTemplates(p->templates, p->errors);
  // Tested again because a missing or wrong name was merely reported above.
  if (auto name = doc->find("scene"); name != doc->end() && name->is_string())
    for (const NodeSpec& root : p->roots)
      CheckSceneOnly(root, "", name->get<std::string>(), p->display, p->errors);
  return p;
}

// Adds the texts of the errors that `out` does not hold yet.
void AddTexts(const ErrorList& errors, std::vector<std::string>& out) {
  std::unordered_set<std::string> seen(out.begin(), out.end());
  for (const SceneError& e : errors) {
    std::string t = e.ToString();
    if (seen.insert(t).second) out.push_back(std::move(t));
  }
}

// Creates the object, its components and then its children, and notes each under its node's
// address. Field values are not written here; that needs the finished map.
ObjectHandle BuildNode(World& world, const NodeSpec& node, ObjectHandle parent, BuildMap& map) {
  ObjectHandle h = world.CreateObject(node.name, parent);
  GameObject& o = *world.Resolve(h);
  o.SetTag(node.tag);
  o.SetLayer(node.layer);
  world.SetActive(o, node.active);
  o.SetLocalPosition(node.position);
  o.SetLocalEulerAngles(node.eulerDegrees);
  o.SetLocalScale(node.scale);
  // comps[i] is the component made from node.components[i], an order that holds because the loop
  // appends one entry per spec.
  std::vector<Component*>& comps = map.components[&node];
  for (const ComponentSpec& spec : node.components) {
    Component* c = world.AddComponent(*world.Resolve(h), spec.type->create());
    world.SetEnabled(*c, spec.enabled);
    comps.push_back(c);
  }
  map.objects[&node] = h;
  for (const NodeSpec& child : node.children) BuildNode(world, child, h, map);
  return h;
}

// Creates the objects of the templates and the scene first and writes field values last, so a
// value that refers to another object finds it in the map wherever that object stands in the file.
void Build(World& world, PreparedScene& p) {
  BuildMap map;
  world.BeginBuild();
  const auto& templates = p.templates.entries();
  if (!templates.empty()) {
    ObjectHandle holder = world.CreateObject("[templates]");
    // Switched off before the template trees are added, so they are built under an inactive
    // parent.
    world.SetActive(*world.Resolve(holder), false);
    world.SetTemplateHolder(holder);
    for (const TemplateLibrary::Entry* e : templates) BuildNode(world, *e->root, holder, map);
  }
  for (const NodeSpec& root : p.roots) BuildNode(world, root, {}, map);
  // Two writers, because a template has no scene roots to look in. Both use p.writes, which lives
  // as long as the prepared scene and so serves later builds of a cached one.
  FieldChecker sceneWriter(&p.roots, p.templates, p.errors);
  for (const NodeSpec& root : p.roots) sceneWriter.WriteTree(root, map, &p.writes);
  FieldChecker templateWriter(nullptr, p.templates, p.errors);
  for (const TemplateLibrary::Entry* e : templates)
    templateWriter.WriteTree(*e->root, map, &p.writes);
  world.EndBuild();
}

// "2-moving-targets" gives 2 and "menu" gives -1. At most six digits are taken, which keeps stoi
// within int: "1234567" gives 123456.
int IndexFromFileName(const fs::path& file) {
  std::string stem = file.stem().string();
  size_t digits = 0;
  while (digits < stem.size() && digits < 6 &&
         std::isdigit(static_cast<unsigned char>(stem[digits])))
    ++digits;
  return digits ? std::stoi(stem.substr(0, digits)) : -1;
}

std::vector<fs::path> JsonFiles(const fs::path& dir, bool recursive) {
  std::vector<fs::path> out;
  std::error_code ec;
  // A missing folder counts as an empty one.
  if (!fs::is_directory(dir, ec)) return out;
  auto add = [&](const fs::directory_entry& e) {
    if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
  };
  if (recursive) {
    for (const auto& e : fs::recursive_directory_iterator(dir, ec)) add(e);
  } else {
    for (const auto& e : fs::directory_iterator(dir, ec)) add(e);
  }
  // Directory iteration has no fixed order. Sorting keeps the scene list, and which of two
  // clashing files is named first, the same from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

std::vector<std::string> ValidateSceneFile(const std::string& assetDir, const std::string& file) {
  std::vector<std::string> out;
  AddTexts(Prepare(assetDir, file)->errors, out);
  return out;
}

namespace {

// Logs every problem of a scene that cannot be built.
bool LogProblems(const PreparedScene& p) {
  if (p.errors.empty()) return true;
  std::vector<std::string> texts;
  AddTexts(p.errors, texts);
  for (const std::string& t : texts) log::Error(t);
  return false;
}

// A file as it was when it was read: an edit changes its time or its size.
struct FileStamp {
  fs::path path;
  fs::file_time_type time;
  uintmax_t size = 0;
  static std::optional<FileStamp> Of(const fs::path& path) {
    // Two codes, because a successful second call would clear the failure of the first.
    std::error_code e1, e2;
    FileStamp s{path, fs::last_write_time(path, e1), fs::file_size(path, e2)};
    if (e1 || e2) return std::nullopt;
    return s;
  }
  bool Current() const {
    // A file that has since been deleted yields no stamp and so is not current.
    std::optional<FileStamp> now = Of(path);
    return now && now->time == time && now->size == size;
  }
};

// Header fields of a scene file, read by a parse that stops once both are seen.
struct HeaderReader : nlohmann::json::json_sax_t {
  // 1 inside the outermost object. Keys deeper down are stored as empty, so a "scene" key within
  // an object of the scene is not taken for the header's.
  int depth = 0;
  std::string lastKey;
  std::optional<int64_t> buildIndex;
  std::optional<std::string> name;
  bool Top() const { return depth == 1; }
  bool More() const { return !(buildIndex && name); }
  // Runs after each complete value. Clearing the key keeps it from being applied to a later value,
  // and returning false ends the parse: with "scene" and "buildIndex" at the top of the file, the
  // objects are not read.
  bool Value() {
    lastKey.clear();
    return More();
  }
  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t v) override {
    if (Top() && lastKey == "buildIndex") buildIndex = v;
    return Value();
  }
  // The JSON library reports whole numbers without a minus sign here and negative ones through
  // number_integer, so both store the index. A value beyond INT64_MAX is passed over.
  bool number_unsigned(number_unsigned_t v) override {
    if (Top() && lastKey == "buildIndex" && v <= static_cast<uint64_t>(INT64_MAX))
      buildIndex = static_cast<int64_t>(v);
    return Value();
  }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t& v) override {
    if (Top() && lastKey == "scene") name = v;
    return Value();
  }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    ++depth;
    lastKey.clear();
    return true;
  }
  bool end_object() override {
    --depth;
    return Value();
  }
  bool start_array(std::size_t) override {
    ++depth;
    lastKey.clear();
    return true;
  }
  bool end_array() override {
    --depth;
    return Value();
  }
  bool key(string_t& k) override {
    lastKey = depth == 1 ? k : std::string();
    return true;
  }
  // Ends the parse without an exception; header fields seen before the syntax error stay
  // available.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }
};

// The prepared scenes of one world's scene list, kept between loads: a scene that is loaded again
// (a level restarted, the menu opened again) is built from its checked tree without reading,
// parsing or checking anything, as long as its file and every template file it used are unchanged
// (time and size); an edited file is read again. Only scenes without problems are kept.
struct SceneCache {
  struct Kept {
    std::unique_ptr<PreparedScene> scene;
    std::vector<FileStamp> files;
  };
  std::map<std::string, Kept> byFile;

  // Drops a kept scene when one of its stamps is out of date, prepares it if none is kept, then
  // builds. False means the scene had problems; they are logged and the world is left as it was.
  bool Load(const std::string& assetDir, const std::string& file) {
    auto it = byFile.find(file);
    if (it != byFile.end() && !std::all_of(it->second.files.begin(), it->second.files.end(),
                                           [](const FileStamp& s) { return s.Current(); })) {
      byFile.erase(it);
      it = byFile.end();
    }
    if (it == byFile.end()) {
      // Taken before the file is read: if the file is edited during Prepare, the older stamp no
      // longer matches at the next load and the file is read again.
      std::optional<FileStamp> sceneStamp = FileStamp::Of(file);
      std::unique_ptr<PreparedScene> p = Prepare(assetDir, file);
      if (!LogProblems(*p)) return false;
      Kept kept;
      bool stamped = sceneStamp.has_value();
      if (stamped) kept.files.push_back(*sceneStamp);
      // A changed template has to invalidate the scene too. The entry "props/crate" stands for
      // templates/props/crate.json.
      for (const TemplateLibrary::Entry* e : p->templates.entries()) {
        std::optional<FileStamp> s =
            FileStamp::Of(fs::path(assetDir) / "templates" / (e->name + ".json"));
        stamped = stamped && s.has_value();
        if (s) kept.files.push_back(*s);
      }
      if (!stamped) {  // a file that cannot be stamped is not kept
        Build(World::Get(), *p);
        return true;
      }
      // Just the pointer moves. The PreparedScene stays where it is, so the library's reference to
      // its error list remains valid.
      kept.scene = std::move(p);
      it = byFile.emplace(file, std::move(kept)).first;
    }
    Build(World::Get(), *it->second.scene);
    return true;
  }
};

}  // namespace

// Leaves the cache alone, and returns before touching the world if there are problems.
bool BuildSceneFile(const std::string& assetDir, const std::string& file) {
  std::unique_ptr<PreparedScene> p = Prepare(assetDir, file);
  if (!LogProblems(*p)) return false;
  Build(World::Get(), *p);
  return true;
}

std::vector<SceneFileHeader> ListSceneFiles(const std::string& assetDir) {
  std::vector<SceneFileHeader> out;
  for (const fs::path& file : JsonFiles(fs::path(assetDir) / "scenes", false)) {
    // The file name supplies index and title first; header fields that can be read replace them. A
    // broken file is therefore still listed.
    SceneFileHeader h{file.string(), IndexFromFileName(file), file.stem().string()};
    std::string text;
    if (ReadSmallFile(file, kMaxSceneFileBytes, text).empty()) {
      HeaderReader header;
      // The result is ignored, since stopping early once both fields are found also gives false.
      nlohmann::json::sax_parse(text, &header, nlohmann::json::input_format_t::json, true, true);
      if (header.buildIndex && *header.buildIndex >= INT_MIN && *header.buildIndex <= INT_MAX)
        h.buildIndex = static_cast<int>(*header.buildIndex);
      if (header.name) h.name = *header.name;
    }
    out.push_back(std::move(h));
  }
  return out;
}

std::vector<std::string> ValidateAssets(const std::string& assetDir) {
  std::vector<std::string> out;
  std::map<int, std::string> byIndex;
  std::map<std::string, std::string> byName;
  for (const SceneFileHeader& h : ListSceneFiles(assetDir)) {
    AddTexts(Prepare(assetDir, h.path)->errors, out);
    std::string display = DisplayName(assetDir, h.path);
    // The first file in sorted order claims the index, and later ones are reported against it. A
    // negative index means none was found, so two such files do not clash.
    if (h.buildIndex >= 0 && !byIndex.emplace(h.buildIndex, display).second)
      out.push_back(display + ": buildIndex: " + std::to_string(h.buildIndex) +
                    " is also used by " + byIndex[h.buildIndex]);
    if (!byName.emplace(h.name, display).second)
      out.push_back(display + ": scene: '" + h.name + "' is also the name of " + byName[h.name]);
  }
  // Templates no scene uses yet are checked on their own.
  fs::path templatesDir = fs::path(assetDir) / "templates";
  ErrorList errors;
  TemplateLibrary templates(assetDir, errors);
  for (const fs::path& file : JsonFiles(templatesDir, true)) {
    // Turns templates/props/crate.json into "props/crate", the form a "template" key uses.
    std::string name = file.lexically_relative(templatesDir).replace_extension().generic_string();
    templates.Get(name, SceneError{DisplayName(assetDir, file), "", "", ""});
    CheckTemplates(templates, errors);
  }
  AddTexts(errors, out);
  return out;
}

int RegisterSceneFiles(World& world, const std::string& assetDir) {
  // The load functions share ownership of the cache, so it lives as long as the last of them.
  auto cache = std::make_shared<SceneCache>();
  int added = 0;
  for (const SceneFileHeader& h : ListSceneFiles(assetDir)) {
    if (h.buildIndex < 0) {
      log::Error("Scene file " + h.path + " has no build index");
      continue;
    }
    std::string path = h.path;
    // Captured by value, because the world calls this after the arguments and the loop variable
    // are gone.
    world.AddScene(SceneEntry{h.buildIndex, h.name,
                              [assetDir, path, cache] { return cache->Load(assetDir, path); }});
    ++added;
  }
  return added;
}

}  // namespace pf
