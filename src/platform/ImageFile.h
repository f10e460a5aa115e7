#pragma once
// Pictures from outside the asset folder (downloaded icons): decoding a downloaded body, writing
// it again as a JPEG file, and loading a picture file as a texture an Image or RawImage shows
// (its `texture` field).
//
// Decoding refuses what is not a picture of a known format and pictures over kMaxSide pixels on a
// side, so a small hostile body cannot unpack into gigabytes. Without an image codec installed
// (tests' default engine) every call fails with "no image codec".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pf::images {

inline constexpr int kMaxSide = 4096;

// RGBA8, rows top to bottom.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

std::optional<Pixels> Decode(std::string_view bytes, std::string* error = nullptr);
// Encodes as JPEG (quality 1..100) and writes `path` whole: through a temporary file beside it,
// renamed over it, so a failure leaves no half-written picture.
bool WriteJpeg(const std::string& path, const Pixels& pixels, int quality = 90,
               std::string* error = nullptr);
// The texture name of the picture in `path` for Image::texture ("" with `error` when the file
// cannot be read or decoded). The same unchanged file gives the same name.
std::string LoadTexture(const std::string& path, std::string* error = nullptr);

}  // namespace pf::images
