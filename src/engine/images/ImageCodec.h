#pragma once
// ImageCodec: what turns picture bytes into pixels and back (a backend on an image library).
#include <optional>
#include <string>
#include <string_view>

#include "platform/ImageFile.h"

namespace pf {

class ImageCodec {
 public:
  virtual ~ImageCodec() = default;
  virtual std::optional<images::Pixels> Decode(std::string_view bytes, std::string& error) = 0;
  virtual std::optional<std::string> EncodeJpeg(const images::Pixels& pixels, int quality,
                                                std::string& error) = 0;
};

}  // namespace pf
