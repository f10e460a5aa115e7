/*
 * Converts between JPEG bytes and tightly packed RGBA rows with libjpeg. Both directions check
 * their input, install the error manager, set the jump point and only then create the library
 * object; a fatal error jumps back there, releases what the library holds and returns nullopt with
 * a message.
 */
#include "engine/backends/jpeg/JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace pf {
namespace {

// `base` has to stay the first member: the library keeps only a pointer to it, and OnFatal casts
// that back to the whole struct.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnFatal(j_common_ptr info) {
  auto* m = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, m->message);
  // error_exit must not return to the library, so control goes back to the setjmp in the caller,
  // whose frame is still live.
  std::longjmp(m->jump, 1);
}

void OnMessage(j_common_ptr) {}  // warnings are not printed

}  // namespace

std::optional<images::Pixels> JpegCodec::Decode(std::string_view bytes, std::string& error) {
  if (bytes.size() < 3 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xD8) {
    error = "not a JPEG picture";
    return std::nullopt;
  }
  // Declared ahead of setjmp so that a jump back does not skip its destructor.
  images::Pixels out;
  jpeg_decompress_struct info{};
  ErrorManager err{};
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnFatal;
  err.base.output_message = OnMessage;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    error = std::string("damaged JPEG picture: ") + err.message;
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Checked from the header alone, before the pixel buffer is sized from it.
  if (info.image_width == 0 || info.image_height == 0 ||
      info.image_width > static_cast<JDIMENSION>(images::kMaxSide) ||
      info.image_height > static_cast<JDIMENSION>(images::kMaxSide)) {
    jpeg_destroy_decompress(&info);
    error = "picture larger than " + std::to_string(images::kMaxSide) + " pixels on a side";
    return std::nullopt;
  }
  // Set after jpeg_read_header, which fills in the default output format.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &out.rgba[static_cast<size_t>(info.output_scanline) * out.width * 4];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return out;
}

std::optional<std::string> JpegCodec::EncodeJpeg(const images::Pixels& pixels, int quality,
                                                 std::string& error) {
  // A 2 x 2 picture needs exactly 16 bytes; a shorter buffer would be read past its end below.
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() != static_cast<size_t>(pixels.width) * pixels.height * 4) {
    error = "no picture to encode";
    return std::nullopt;
  }
  jpeg_compress_struct info{};
  ErrorManager err{};
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnFatal;
  err.base.output_message = OnMessage;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    error = std::string("JPEG encoding failed: ") + err.message;
    return std::nullopt;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(pixels.width);
  info.image_height = static_cast<JDIMENSION>(pixels.height);
  info.input_components = 4;
  info.in_color_space = JCS_EXT_RGBA;
  // Needs in_color_space to be set already, as the defaults depend on it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    auto* row = const_cast<JSAMPROW>(
        &pixels.rgba[static_cast<size_t>(info.next_scanline) * pixels.width * 4]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  // jpeg_finish_compress settles the final buffer and size; the buffer is malloc memory the
  // library leaves to the caller, so it is copied, then freed.
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

std::unique_ptr<ImageCodec> CreateJpegCodec() {
  return std::make_unique<JpegCodec>();
}

}  // namespace pf
