#pragma once
// ImageService: the platform layer of platform/ImageFile.h, owned by the engine. It owns the codec
// (none unless the engine definition chose one) and the textures loaded from files at run time,
// which the renderer reads by name ("file:<n>").
//
// Invariants: main thread only; a texture name, once given, keeps its pixels for the life of the
// engine (the renderer may upload it at any later frame); loading an unchanged file again gives
// its earlier name.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/images/ImageCodec.h"

namespace pf {

class ImageService {
 public:
  void Install(std::unique_ptr<ImageCodec> codec) { codec_ = std::move(codec); }
  bool hasCodec() const { return codec_ != nullptr; }

  std::optional<images::Pixels> Decode(std::string_view bytes, std::string& error);
  std::optional<std::string> EncodeJpeg(const images::Pixels& pixels, int quality,
                                        std::string& error);
  bool WriteJpeg(const std::string& path, const images::Pixels& pixels, int quality,
                 std::string& error);
  std::string LoadTexture(const std::string& path, std::string& error);
  // The pixels of a texture name LoadTexture gave (nullptr for any other name).
  const images::Pixels* Texture(const std::string& name) const;
  size_t textureCount() const { return textures_.size(); }

  static ImageService& Current();

 private:
  std::unique_ptr<ImageCodec> codec_;
  std::map<std::string, images::Pixels> textures_;
  // path -> (file stamp, texture name)
  std::map<std::string, std::pair<std::string, std::string>> byPath_;
  uint64_t next_ = 1;
};

}  // namespace pf
