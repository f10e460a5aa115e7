#include "engine/backends/imgui/FontAtlas.h"

#include <filesystem>
#include <string>

#include "engine/backends/gl/GlFunctions.h"

namespace pf::desktop {
namespace {

// Sizes baked into the atlas: body text, headings and the big title and score numbers.
constexpr float kFontSizes[] = {18.0f, 32.0f, 64.0f};
const char* const kFontFiles[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};

}  // namespace

BakedFonts BakeFonts() {
  BakedFonts out;
  out.atlas.reset(IM_NEW(ImFontAtlas)());
  ImFontAtlas& atlas = *out.atlas;
  std::string path;
  for (const char* f : kFontFiles) {
    std::error_code ec;
    if (std::filesystem::exists(f, ec)) {
      path = f;
      break;
    }
  }
  // Latin-1 plus Latin Extended-A, which covers the names and labels the scenes use.
  static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0};
  if (!path.empty()) {
    for (float size : kFontSizes) {
      ImFontConfig cfg;
      cfg.OversampleH = 2;
      if (ImFont* font = atlas.AddFontFromFileTTF(path.c_str(), size, &cfg, kRanges))
        out.fonts.emplace_back(size, font);
    }
  }
  if (out.fonts.empty()) {
    out.builtInFont = true;
    ImFontConfig cfg;
    cfg.SizePixels = 13.0f;
    out.fonts.emplace_back(13.0f, atlas.AddFontDefault(&cfg));
  }
  // As tall as the glyphs need (about 1300 rows where a power of two would give 2048).
  atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
  atlas.Build();
  return out;
}

bool BakedFonts::UploadTexture() {
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  atlas->GetTexDataAsAlpha8(&pixels, &width, &height);
  if (!pixels || width <= 0 || height <= 0) return false;
  ReleaseTexture();
  GLuint t = 0;
  gl::GenTextures(1, &t);
  gl::BindTexture(GL_TEXTURE_2D, t);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Read as (1, 1, 1, coverage): the same colours as a four-byte white-with-alpha texture.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  gl::BindTexture(GL_TEXTURE_2D, 0);
  texture = t;
  atlas->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(t)));
  // The glyph tables stay; the pixels live in the texture now, and the files are not read again.
  atlas->ClearTexData();
  atlas->ClearInputData();
  return true;
}

void BakedFonts::ReleaseTexture() {
  if (!texture) return;
  gl::DeleteTextures(1, &texture);
  texture = 0;
  if (atlas) atlas->SetTexID(nullptr);
}

}  // namespace pf::desktop
