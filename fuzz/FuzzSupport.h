#pragma once
// Shared by the fuzz targets: a scratch folder per process and the input split into parts.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace pf::fuzz {

// A folder of this process under the temp folder (in memory on most systems), made on first use.
// Removed at a normal exit (the end of a timed run).
inline const std::filesystem::path& ScratchDir() {
  struct Scratch {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pf-fuzz-" + std::to_string(getpid()));
    Scratch() { std::filesystem::create_directories(dir); }
    ~Scratch() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  };
  static const Scratch scratch;
  return scratch.dir;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The input cut at each "\n---\n": the first part and up to `maxParts - 1` more.
inline std::vector<std::string_view> Parts(const uint8_t* data, size_t size, size_t maxParts) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> parts;
  constexpr std::string_view kCut = "\n---\n";
  while (parts.size() + 1 < maxParts) {
    const size_t at = rest.find(kCut);
    if (at == std::string_view::npos) break;
    parts.push_back(rest.substr(0, at));
    rest.remove_prefix(at + kCut.size());
  }
  parts.push_back(rest);
  return parts;
}

}  // namespace pf::fuzz
