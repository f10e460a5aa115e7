#include <png.h>

#include <cstdio>
#include <memory>

#include "engine/backends/gl/Image.h"
#include "platform/Log.h"

namespace pf::render {
namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

}  // namespace

bool WritePng(const std::string& path, const Image& image) {
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) {
    log::Error("Screenshot could not be written: " + path);
    return false;
  }
  png_image out{};
  out.version = PNG_IMAGE_VERSION;
  out.width = static_cast<png_uint_32>(image.width);
  out.height = static_cast<png_uint_32>(image.height);
  out.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_stdio(&out, f.get(), 0, image.rgba.data(), 0, nullptr)) {
    log::Error("Screenshot could not be written: " + path);
    png_image_free(&out);
    return false;
  }
  return true;
}

std::optional<Image> ReadPng(const std::string& path) {
  png_image in{};
  in.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&in, path.c_str())) {
    log::Error("Texture could not be read: " + path);
    return std::nullopt;
  }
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
