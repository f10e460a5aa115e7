#pragma once
// ObjectParser: turns the JSON objects of one scene or template file into NodeSpec trees, expanding
// objects that start from a template and merging their overrides.
//
// Owns: nothing; it writes into the nodes and the error list it is given. Uses the template
// library for "template" keys (which may parse further files). Invariant: every problem becomes
// one SceneError naming this file and the object path; parsing goes on past errors so one run
// reports them all. Trees are at most kMaxNesting levels deep (templates they start from
// included), so a hostile file cannot exhaust the stack of the walks that follow.
#include <cstddef>
#include <string>

#include "engine/scenefile/SceneModel.h"

namespace pf::scenefile {

class TemplateLibrary;

class ObjectParser {
 public:
  static constexpr int kMaxNesting = 100;
  // Arrays and objects inside one field value (a list of bindings needs two).
  static constexpr size_t kMaxValueNesting = 32;
  // Objects one file may make, the copies of its templates included (the largest shipped scene
  // has a few thousand), and bytes of one object name.
  static constexpr size_t kMaxObjects = 100'000;
  static constexpr size_t kMaxNameBytes = 256;

  ObjectParser(std::string displayFile, TemplateLibrary& templates, ErrorList& errors)
      : file_(std::move(displayFile)), templates_(templates), errors_(errors) {}

  // Parses `j` into `node`. `prefilled` means node already holds an object (a template copy or an
  // earlier child) that j changes. `depth` is the level below the nearest template root, -1 when
  // there is none. `defaultName` names an object without a "name" key ("" = name required).
  void Parse(const nlohmann::json& j, NodeSpec& node, const std::string& parentPath, int depth,
             bool prefilled, const std::string& defaultName = "");
  // Levels below the roots parsed so far, counting the trees of the templates they start from.
  int height() const { return height_; }
  // Objects parsed so far, the copies of templates included.
  size_t objects() const { return objects_; }

 private:
  void Error(const std::string& path, const std::string& field, const std::string& message);
  void TooManyObjects(const std::string& path);
  bool ReadVec3(const nlohmann::json& j, const char* key, const std::string& path, Vec3& out);
  // `name` is the one the object would have without a "name" key.
  std::string ReadName(const nlohmann::json& j, const std::string& parentPath, std::string name);
  // Starts `node` from the named template; then the object's own values change the copy, so
  // `prefilled` turns true and `depth` counts from this object.
  void ApplyTemplate(const nlohmann::json& value, NodeSpec& node, const std::string& parentPath,
                     std::string& name, int& depth, bool& prefilled);
  // A usable name even after an error, so the messages that follow still say where they are.
  std::string SettleName(std::string name, const std::string& parentPath);
  void ReadProperties(const nlohmann::json& j, NodeSpec& node, const std::string& path);
  void ReadLists(const nlohmann::json& j, NodeSpec& node, const std::string& path, int depth,
                 bool prefilled);
  void ParseComponents(const nlohmann::json& list, NodeSpec& node, const std::string& path,
                       int depth, bool prefilled);
  void ParseFields(const nlohmann::json& fields, ComponentSpec& c, const std::string& path,
                   int depth);
  void ParseChildren(const nlohmann::json& list, NodeSpec& node, const std::string& path, int depth,
                     bool prefilled);

  std::string file_;
  TemplateLibrary& templates_;
  ErrorList& errors_;
  int level_ = 0;  // of the object being parsed; roots are 0
  int height_ = 0;
  size_t objects_ = 0;
  bool reportedTooMany_ = false;
};

}  // namespace pf::scenefile
