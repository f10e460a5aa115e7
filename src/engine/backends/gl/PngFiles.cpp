/*
 * Saves an image as an RGBA PNG and loads one back through libpng's simplified API, logging each
 * failure it returns. Loading parses the header first and decodes the pixels second, so the
 * claimed size is checked before memory is set aside for it.
 */
#include <png.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/AssetFiles.h"
#include "engine/backends/gl/Image.h"
#include "platform/Log.h"

namespace pf::render {
namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// At this limit a decoded RGBA picture takes 8192 * 8192 * 4 bytes, which is 256 MiB.
constexpr png_uint_32 kMaxTextureSide = 8192;

}  // namespace

bool WritePng(const std::string& path, const Image& image) {
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) {
    log::Error("Screenshot could not be written: " + path);
    return false;
  }
  // libpng needs the struct zeroed and its version set before the first call.
  png_image out{};
  out.version = PNG_IMAGE_VERSION;
  out.width = static_cast<png_uint_32>(image.width);
  out.height = static_cast<png_uint_32>(image.height);
  out.format = PNG_FORMAT_RGBA;
  // The zero stride means tightly packed rows, so `rgba` must hold width * height * 4 bytes.
  if (!png_image_write_to_stdio(&out, f.get(), 0, image.rgba.data(), 0, nullptr)) {
    log::Error("Screenshot could not be written: " + path);
    png_image_free(&out);
    return false;
  }
  return true;
}

std::optional<Image> ReadPng(const std::string& path) {
  std::string bytes;
  if (std::string problem = ReadSmallFile(path, kMaxTextureFileBytes, bytes); !problem.empty()) {
    log::Error("Texture " + path + " " + problem);
    return std::nullopt;
  }
  png_image in{};
  in.version = PNG_IMAGE_VERSION;
  // libpng keeps a pointer into `bytes` rather than a copy, so the buffer must live until
  // png_image_finish_read is done.
  if (!png_image_begin_read_from_memory(&in, bytes.data(), bytes.size())) {
    log::Error("Texture could not be read: " + path);
    return std::nullopt;
  }
  // A small file may claim a huge picture; refuse it before allocating the pixels.
  if (in.width == 0 || in.height == 0 || in.width > kMaxTextureSide ||
      in.height > kMaxTextureSide) {
    log::Error("Texture " + path + " is " + std::to_string(in.width) + "x" +
               std::to_string(in.height) + " pixels; at most " + std::to_string(kMaxTextureSide) +
               " a side");
    png_image_free(&in);
    return std::nullopt;
  }
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it. Grey, palette and alpha-less files are thereby converted to four bytes a
  // pixel.
  in.format = PNG_FORMAT_RGBA;
  Image img;
  img.width = static_cast<int>(in.width);
  img.height = static_cast<int>(in.height);
  img.rgba.resize(PNG_IMAGE_SIZE(in));
  if (!png_image_finish_read(&in, nullptr, img.rgba.data(), 0, nullptr)) {
    log::Error("Texture could not be read: " + path);
    png_image_free(&in);
    return std::nullopt;
  }
  return img;
}

}  // namespace pf::render
