/*
 * Gives scene tests two component classes to fill from JSON and a temporary folder to hold that
 * JSON. A test creates its world, registers the classes, writes templates and scenes as strings,
 * and hands the returned path to the loader. The loader then matches the names in the file to
 * members and operations through the Describe functions.
 */
#pragma once
// Test component classes with a field of every kind, and an asset folder written by the test.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/TempDir.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

namespace pf::test {

// The object that references and event bindings point at; hits shows which operations ran.
class SfTarget : public Component {
  PF_COMPONENT(SfTarget)
 public:
  int hits = 0;
  void Hit() { ++hits; }
  void Add(int n) { hits += n; }
  // Hit takes no argument and Add takes an int, so bindings can be tested both with and without
  // "arg".
  static void Describe(TypeBuilder<SfTarget>& t) {
    t.Field("hits", &SfTarget::hits).Op("Hit", &SfTarget::Hit).Op("Add", &SfTarget::Add);
  }
};

class SfProbe : public Component {
  PF_COMPONENT(SfProbe)
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  Vec3 offset;
  Color tint;
  ObjectHandle other;
  ObjectHandle prefab;
  Ref<SfTarget> target;
  EventBinding onClick;
  std::vector<EventBinding> onClicks;
  std::vector<int> numbers;

  // What Awake saw: the loader must have set every field before it.
  int countAtAwake = -1;
  bool targetValidAtAwake = false;
  bool otherValidAtAwake = false;
  void Awake() override {
    countAtAwake = count;
    targetValidAtAwake = target.valid();
    otherValidAtAwake = other.valid();
  }

  // These strings are the keys a scene file uses. The three AtAwake members are left out, so a
  // file can't set them.
  static void Describe(TypeBuilder<SfProbe>& t) {
    t.Field("flag", &SfProbe::flag)
        .Field("count", &SfProbe::count)
        .Field("speed", &SfProbe::speed)
        .Field("label", &SfProbe::label)
        .Field("offset", &SfProbe::offset)
        .Field("tint", &SfProbe::tint)
        .Field("other", &SfProbe::other)
        .Field("prefab", &SfProbe::prefab)
        .Field("target", &SfProbe::target)
        .Field("onClick", &SfProbe::onClick)
        .Field("onClicks", &SfProbe::onClicks)
        .Field("numbers", &SfProbe::numbers);
  }
};

inline void RegisterSceneTestComponents() {
  ComponentRegistry::Current().Add<SfTarget>();
  ComponentRegistry::Current().Add<SfProbe>();
}

// An asset folder "…/assets" with scenes/ and templates/ written from strings.
class TestAssets {
 public:
  // Creates both folders, and "assets" above them, so a test that writes no template still has a
  // templates folder.
  TestAssets() {
    std::filesystem::create_directories(dir() + "/scenes");
    std::filesystem::create_directories(dir() + "/templates");
  }
  // The last part has to be "assets", because the expected messages start with it.
  std::string dir() const { return (temp_.path() / "assets").string(); }
  // Writes the text as it is, so broken JSON can be stored too.
  std::string Scene(const std::string& fileName, const std::string& json) const {
    std::string path = dir() + "/scenes/" + fileName;
    WriteBytes(path, json);
    return path;
  }
  // Takes the name without ".json", just as a scene's "template" key gives it.
  void Template(const std::string& name, const std::string& json) const {
    WriteBytes(dir() + "/templates/" + name + ".json", json);
  }

 private:
  TempDir temp_;
};

}  // namespace pf::test
