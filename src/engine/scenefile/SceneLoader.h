#pragma once
// Scene files: reading, validating and building the JSON scenes and templates of docs/
// scene-format.md.
//
// Loading has two phases. First the whole file and every template it uses (recursively) is parsed
// and checked against the component registry and the classes' field tables; every problem is
// collected as "file: object path: Class.field: message". Only a file without problems is built,
// inside one World build, so every field is set before the first Awake. Templates are built once
// per load under an inactive root "[templates]" (each template root itself active, so copies made
// with scene::Instantiate come out active); fields naming a template hold its root.
#include <string>
#include <vector>

namespace pf {

class World;

struct SceneFileHeader {
  std::string path;
  int buildIndex = -1;
  std::string name;
};

// Every problem of the scene file and the templates it uses ("" when it can be built).
std::vector<std::string> ValidateSceneFile(const std::string& assetDir, const std::string& file);

// Validates, then builds the scene's objects into the current world. False, with each problem
// logged as an error and nothing created, when the file has problems.
bool BuildSceneFile(const std::string& assetDir, const std::string& file);

// Every problem of every scene file (assetDir/scenes) and template file (assetDir/templates).
std::vector<std::string> ValidateAssets(const std::string& assetDir);

// The scene files of assetDir/scenes with the build index and name each declares (a file whose
// header cannot be read is listed with the index its file name starts with, -1 if none). Only
// the header is parsed: the reading stops once both are seen.
std::vector<SceneFileHeader> ListSceneFiles(const std::string& assetDir);

// Adds a scene entry to the world for every scene file; loading one builds it as BuildSceneFile
// does, except that the checked scene is kept for the next load of the same scene and used again
// while its file and the template files it uses are unchanged (time and size). Returns how many
// were added.
int RegisterSceneFiles(World& world, const std::string& assetDir);

}  // namespace pf
