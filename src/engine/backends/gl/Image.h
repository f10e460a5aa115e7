#pragma once
// RGBA8 images: textures generated in code, PNG files read from assets, and screenshots.
// Rows run top to bottom.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pf::render {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4
  // Pixels at each edge that hold a rounded corner: drawn at a constant aspect (nine slices) so a
  // wide button or a thin bar keeps round ends instead of stretched ones. 0: stretched whole.
  int sliceBorder = 0;

  uint8_t* At(int x, int y) { return &rgba[static_cast<size_t>((y * width + x) * 4)]; }
  const uint8_t* At(int x, int y) const { return &rgba[static_cast<size_t>((y * width + x) * 4)]; }
};

// The textures drawn without any file: ground, street, wall, target face, crosshair, scope ring.
// Unknown names give nothing.
std::optional<Image> GenerateTexture(std::string_view name);

// Interface sprites (buttons, panels, bars, icons) drawn white so the element's colour tints them.
std::optional<Image> GenerateSprite(std::string_view name);

// PNG files: false / nullopt (logged once per call with the path) when the file cannot be used.
bool WritePng(const std::string& path, const Image& image);
std::optional<Image> ReadPng(const std::string& path);

}  // namespace pf::render
