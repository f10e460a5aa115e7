/*
 * Turns mesh and texture names into GL objects and keeps them in maps, so a known name that is not
 * live is built and uploaded once. Mesh() builds the vertex data and its coarser forms and passes
 * each through UploadMesh(). Texture() sends '#' names to LiveTexture(), which asks the picture
 * source each time, and looks for other pictures in memory, in the generators and then on disk
 * before Upload(). A lookup that has to upload changes the current texture or vertex array
 * binding, so callers must bind what they need after asking.
 */
#include "engine/backends/gl/GpuResources.h"

#include <filesystem>

#include "engine/AssetFiles.h"
#include "engine/Engine.h"
#include "engine/backends/gl/GlFunctions.h"
#include "engine/backends/gl/MeshBuilder.h"
#include "engine/backends/gl/MipLevels.h"
#include "platform/Log.h"

namespace pf::render {
namespace {

// Fills one vertex array with an interleaved vertex buffer and a 32-bit index buffer. GpuMesh has
// no destructor and a copy carries the same GL names, so exactly one holder must pass it to
// Release().
GpuMesh UploadMesh(const MeshData& data) {
  GpuMesh m;
  for (const MeshVertex& v : data.vertices) m.radius = std::max(m.radius, v.position.Magnitude());
  gl::GenVertexArrays(1, &m.vertexArray);
  gl::BindVertexArray(m.vertexArray);
  gl::GenBuffers(2, m.buffers);
  gl::BindBuffer(GL_ARRAY_BUFFER, m.buffers[0]);
  gl::BufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
  // The element buffer binding is stored in the bound vertex array, so this must come after
  // BindVertexArray(); binding the vertex array then brings the indices with it.
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.buffers[1]);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
  auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
  // Unbound so that a later GL_ELEMENT_ARRAY_BUFFER binding does not replace this mesh's index
  // buffer.
  gl::BindVertexArray(0);
  m.indexCount = static_cast<int>(data.indices.size());
  return m;
}

// Pictures loaded from files while the game runs (downloaded icons), by their "file:" name.
std::optional<Image> RuntimeTexture(const std::string& name) {
  if (name.rfind("file:", 0) != 0 || !Engine::Current()) return std::nullopt;
  const images::Pixels* p = Engine::Current()->images().Texture(name);
  if (!p) return std::nullopt;
  return Image{p->width, p->height, p->rgba};
}

void Release(GpuMesh& m) {
  // The coarser forms go first, since the reset at the end would drop their GL names undeleted.
  for (GpuMesh& c : m.coarser) Release(c);
  if (!m.vertexArray) return;
  gl::DeleteBuffers(2, m.buffers);
  gl::DeleteVertexArrays(1, &m.vertexArray);
  m = {};
}

}  // namespace

GpuResources::~GpuResources() {
  for (auto& [name, m] : meshes_) Release(m);
  Release(screen_);
  for (auto& [name, t] : textures_) gl::DeleteTextures(1, &t);
}

const GpuMesh* GpuResources::Mesh(const std::string& name) {
  if (auto it = meshes_.find(name); it != meshes_.end()) return &it->second;
  auto data = BuildMesh(name);
  if (!data) {
    if (reported_.insert("mesh:" + name).second) log::Error("Unknown mesh: " + name);
    return nullptr;
  }
  GpuMesh mesh = UploadMesh(*data);
  for (const CoarserMesh& c : BuildCoarserMeshes(name)) {
    mesh.coarser.push_back(UploadMesh(c.data));
    mesh.coarser.back().error = c.error;
  }
  // Elements of an unordered_map keep their address when it grows, so the pointer handed out stays
  // valid as other meshes are added.
  return &meshes_.emplace(name, std::move(mesh)).first->second;
}

uint32_t GpuResources::Upload(const Image& img, bool tiled) {
  GLuint t = 0;
  gl::GenTextures(1, &t);
  gl::BindTexture(GL_TEXTURE_2D, t);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 img.rgba.data());
  if (HalvesEvenly(img.width, img.height)) {
    // Each level is made from the one above and freed once the next is made from it.
    Image level = HalfSize(img);
    // The minifying filter set below needs a full chain down to 1 by 1. When a 128 by 128 picture
    // is halved here, the loop uploads 64 by 64 as level 1 and ends with 1 by 1 as level 7.
    for (int i = 1;; ++i) {
      gl::TexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, level.rgba.data());
      if (level.width == 1 && level.height == 1) break;
      level = HalfSize(level);
    }
  } else {
    gl::GenerateMipmap(GL_TEXTURE_2D);
  }
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Interface pictures clamp, so a sprite's edge never picks up its opposite side.
  GLint wrap = tiled ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return t;
}

uint32_t GpuResources::LiveTexture(const std::string& name) {
  LivePicture pic;
  auto it = textures_.find(name);
  if (!live_ || !live_(name, pic) || !pic.rgba || pic.width <= 0 || pic.height <= 0) {
    // The video was closed: its texture goes, and the image shows plain white until a new one.
    if (it != textures_.end()) {
      gl::DeleteTextures(1, &it->second);
      textures_.erase(it);
      sizes_.erase(name);
      liveVersions_.erase(name);
    }
    return Texture("white");
  }
  GLuint t = it != textures_.end() ? it->second : 0;
  // A new texture still has t at 0 and goes on to the upload, even if its first version is 0,
  // which a fresh map entry would equal.
  if (t && liveVersions_[name] == pic.version) return t;
  if (!t) {
    gl::GenTextures(1, &t);
    gl::BindTexture(GL_TEXTURE_2D, t);
    // No mipmaps: a video picture changes every few frames and is drawn near its own size.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    textures_[name] = t;
  }
  gl::BindTexture(GL_TEXTURE_2D, t);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Specifying level 0 afresh lets the picture change its size while keeping its texture id.
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pic.width, pic.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pic.rgba);
  sizes_[name] = {pic.width, pic.height};
  liveVersions_[name] = pic.version;
  return t;
}

uint32_t GpuResources::Texture(const std::string& name) {
  // Live names must skip the cache below, or a new version or a closed picture would go unnoticed.
  if (!name.empty() && name[0] == '#') return LiveTexture(name);
  const std::string key = name.empty() ? "white" : name;
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  std::optional<Image> img = RuntimeTexture(key);
  if (!img) img = GenerateTexture(key);
  if (!img && key.rfind("file:", 0) == 0) {
    if (reported_.insert("texture:" + key).second) log::Error("Unknown texture: " + key);
  } else if (!img && !AssetNameProblem(key).empty()) {
    // Never joined to the folder: "../" steps or a NUL would open some other file.
    if (reported_.insert("texture:" + key).second)
      log::Error("Texture refused: " + AssetNameProblem(key));
  } else if (!img) {
    std::filesystem::path file = std::filesystem::path(assetDir_) / "textures" / (key + ".png");
    std::error_code ec;
    if (std::filesystem::exists(file, ec))
      img = ReadPng(file.string());
    else if (reported_.insert("texture:" + key).second)
      log::Error("Unknown texture: " + key);
  }
  // The white picture is uploaded under the failed name, so the next request finds it in the map
  // and does not search again.
  if (!img) img = GenerateTexture("white");
  sizes_[key] = {img->width, img->height};
  if (img->sliceBorder > 0) borders_[key] = img->sliceBorder;
  // GenerateSprite() is called here only to learn whether the name is a sprite's. Sprites, "file:"
  // pictures and the three overlay pictures clamp; the others repeat, as the ground needs where
  // its coordinates run past 1.
  bool tiled = !GenerateSprite(key) && key.rfind("file:", 0) != 0 && key != "crosshair" &&
               key != "scope" && key != "circle";
  return textures_.emplace(key, Upload(*img, tiled)).first->second;
}

std::pair<int, int> GpuResources::TextureSize(const std::string& name) const {
  auto it = sizes_.find(name.empty() ? "white" : name);
  return it == sizes_.end() ? std::pair<int, int>{0, 0} : it->second;
}

int GpuResources::SliceBorder(const std::string& name) const {
  auto it = borders_.find(name);
  return it == borders_.end() ? 0 : it->second;
}

uint32_t GpuResources::ScreenTriangle() {
  if (!screen_.vertexArray) {
    MeshData tri;
    // One triangle reaching out to 3 covers the whole -1 to 1 square: its long edge is x + y = 2,
    // which passes through the corner (1, 1). What lies outside is clipped, and no diagonal seam
    // crosses the screen.
    tri.vertices = {{{-1, -1, 0}, {}, {}}, {{3, -1, 0}, {}, {}}, {{-1, 3, 0}, {}, {}}};
    tri.indices = {0, 1, 2};
    screen_ = UploadMesh(tri);
  }
  return screen_.vertexArray;
}

}  // namespace pf::render
