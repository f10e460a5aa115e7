/*
 * Turns picture files into named textures and pixels into JPEG files, with the installed codec
 * doing the conversion. LoadTexture stamps the file, returns the known name if the stamp is
 * unchanged, and otherwise reads, decodes and stores the pixels under a new name. Both directions
 * report failure through an error string, and without a codec both fail. The free functions at the
 * end forward to the current engine's service and accept a null error pointer.
 */
#include "engine/images/ImageService.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"

namespace pf {
namespace {

// 16 * 2^20 = 16777216 bytes; a file of exactly this size still passes. The limit applies to
// LoadTexture, not to bytes given to Decode directly.
constexpr size_t kMaxFileBytes = size_t{16} << 20;

// Size and modification time: a rewritten file gives a new texture.
std::string Stamp(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return {};
  const auto time = std::filesystem::last_write_time(path, ec);
  if (ec) return {};
  return std::to_string(size) + ":" + std::to_string(time.time_since_epoch().count());
}

}  // namespace

std::optional<images::Pixels> ImageService::Decode(std::string_view bytes, std::string& error) {
  if (!codec_) return error = "no image codec", std::nullopt;
  auto p = codec_->Decode(bytes, error);
  // Callers may index rgba by width and height, so the buffer must hold exactly four bytes a
  // pixel: a 2 x 3 picture needs 24. The cast makes the product size_t, so it is not computed in
  // int.
  if (p && (p->width <= 0 || p->height <= 0 || p->width > images::kMaxSide ||
            p->height > images::kMaxSide ||
            p->rgba.size() != static_cast<size_t>(p->width) * p->height * 4)) {
    error = "picture size refused";
    return std::nullopt;
  }
  return p;
}

std::optional<std::string> ImageService::EncodeJpeg(const images::Pixels& pixels, int quality,
                                                    std::string& error) {
  if (!codec_) return error = "no image codec", std::nullopt;
  return codec_->EncodeJpeg(pixels, std::clamp(quality, 1, 100), error);
}

bool ImageService::WriteJpeg(const std::string& path, const images::Pixels& pixels, int quality,
                             std::string& error) {
  auto bytes = EncodeJpeg(pixels, quality, error);
  if (!bytes) return false;
  // Written beside the target and renamed at the end, so a failed write leaves an earlier file at
  // path as it was.
  const std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    // Closing flushes the buffered bytes, so the test below also catches a write that fails only
    // then.
    out.close();
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return error = "cannot write " + temp, false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return error = "cannot write " + path + ": " + ec.message(), false;
  }
  return true;
}

std::string ImageService::LoadTexture(const std::string& path, std::string& error) {
  // Taken before the file is read: if the file changes in between, the stored stamp is the older
  // one and the next call loads it again.
  const std::string stamp = Stamp(path);
  if (stamp.empty()) return error = "cannot read " + path, "";
  if (auto it = byPath_.find(path); it != byPath_.end() && it->second.first == stamp)
    return it->second.second;
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  if (!in || bytes.str().size() > kMaxFileBytes) return error = "cannot read " + path, "";
  auto pixels = Decode(bytes.str(), error);
  if (!pixels) return error = path + ": " + error, "";
  // Only a successful decode uses up a number. After a rewrite of the file behind "file:1", path
  // maps to "file:2" while "file:1" keeps its pixels in textures_.
  std::string name = "file:" + std::to_string(next_++);
  textures_[name] = std::move(*pixels);
  byPath_[path] = {stamp, name};
  return name;
}

// The pointer stays valid while later textures are added, because a std::map does not move its
// elements.
const images::Pixels* ImageService::Texture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : &it->second;
}

ImageService& ImageService::Current() {
  return Engine::Get().images();
}

namespace images {

std::optional<Pixels> Decode(std::string_view bytes, std::string* error) {
  std::string e;
  auto p = ImageService::Current().Decode(bytes, e);
  if (error) *error = e;
  return p;
}

bool WriteJpeg(const std::string& path, const Pixels& pixels, int quality, std::string* error) {
  std::string e;
  const bool ok = ImageService::Current().WriteJpeg(path, pixels, quality, e);
  if (error) *error = e;
  return ok;
}

std::string LoadTexture(const std::string& path, std::string* error) {
  std::string e;
  std::string name = ImageService::Current().LoadTexture(path, e);
  if (error) *error = e;
  return name;
}

}  // namespace images
}  // namespace pf
