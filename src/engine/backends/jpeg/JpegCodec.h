#pragma once
// JpegCodec: JPEG decoding and encoding on libjpeg(-turbo). A damaged stream is an error, never
// an exit: the library's fatal errors come back through our own error manager.
#include <memory>

#include "engine/images/ImageCodec.h"

namespace pf {

class JpegCodec final : public ImageCodec {
 public:
  std::optional<images::Pixels> Decode(std::string_view bytes, std::string& error) override;
  std::optional<std::string> EncodeJpeg(const images::Pixels& pixels, int quality,
                                        std::string& error) override;
};

std::unique_ptr<ImageCodec> CreateJpegCodec();

}  // namespace pf
