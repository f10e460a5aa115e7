#pragma once
// GL objects made on first use and kept for the life of the context: one vertex array per mesh
// name, one texture per texture name.
//
// Owns: the GL names it created (deleted in the destructor, which must run while the context is
// current). Textures come from a generator first, then <assetDir>/textures/<name>.png; an unknown
// name is logged once and drawn plain white. Invariant: ids returned stay valid until destruction.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/backends/gl/Image.h"

namespace pf::render {

// A picture that changes while it is shown (a playing video): its pixels and a version that grows
// with every change, so it is uploaded again only when it changed.
struct LivePicture {
  int width = 0;
  int height = 0;
  const uint8_t* rgba = nullptr;  // width * height * 4, rows top to bottom
  uint64_t version = 0;
};
// The live picture behind a texture name, if there is one.
using LivePictureSource = std::function<bool(const std::string& name, LivePicture& out)>;

struct GpuMesh {
  uint32_t vertexArray = 0;
  uint32_t buffers[2] = {};
  int indexCount = 0;
  float radius = 0;  // the farthest vertex from the mesh's origin
  // As a coarser form: how far its surface may lie inside the true shape, in mesh units.
  float error = 0;
  std::vector<GpuMesh> coarser;  // finest first (round shapes only)
};

class GpuResources {
 public:
  explicit GpuResources(std::string assetDir) : assetDir_(std::move(assetDir)) {}
  ~GpuResources();
  GpuResources(const GpuResources&) = delete;
  GpuResources& operator=(const GpuResources&) = delete;

  // nullptr for a name no generator knows (logged once per name).
  const GpuMesh* Mesh(const std::string& name);
  uint32_t Texture(const std::string& name);
  // Size of a texture in pixels (0, 0 until it was made).
  std::pair<int, int> TextureSize(const std::string& name) const;
  // Its nine-slice border in pixels (0 when it stretches whole, or until it was made).
  int SliceBorder(const std::string& name) const;
  // Names starting with '#' are asked of `source` on every lookup (live pictures: uploaded again
  // when their version changed; deleted when the source no longer knows them).
  void SetLivePictures(LivePictureSource source) { live_ = std::move(source); }
  // The full-screen triangle's vertex array.
  uint32_t ScreenTriangle();

 private:
  uint32_t Upload(const Image& img, bool tiled);
  uint32_t LiveTexture(const std::string& name);

  std::string assetDir_;
  std::unordered_map<std::string, GpuMesh> meshes_;
  std::unordered_map<std::string, uint32_t> textures_;
  std::unordered_map<std::string, std::pair<int, int>> sizes_;
  std::unordered_map<std::string, int> borders_;
  std::unordered_set<std::string> reported_;
  LivePictureSource live_;
  std::unordered_map<std::string, uint64_t> liveVersions_;
  GpuMesh screen_;
};

}  // namespace pf::render
