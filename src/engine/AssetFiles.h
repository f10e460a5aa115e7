#pragma once
// The rules for files the game reads by a name that comes from data (a scene's sound clip or
// texture, a scene or template file): the name must stay inside its asset folder, and the file
// must be a regular file of bounded size, so neither "../" steps, a NUL nor a device such as
// /dev/zero can make a load read something else or run out of memory.
//
// Owns: nothing; plain functions.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace pf {

// Size bounds far above any shipped file.
inline constexpr size_t kMaxSceneFileBytes = size_t{32} << 20;
inline constexpr size_t kMaxClipFileBytes = size_t{64} << 20;
inline constexpr size_t kMaxTextureFileBytes = size_t{32} << 20;
inline constexpr size_t kMaxAssetNameBytes = 128;

// "" when `name` is a relative asset name: parts of letters, digits, ' ', '-', '_' and '.',
// separated by single '/', no part starting with '.', at most kMaxAssetNameBytes bytes. Otherwise
// the problem in words.
std::string AssetNameProblem(std::string_view name);

// Reads the whole regular file into `out`; "" on success, else the problem in words ("cannot be
// read", "is not a regular file", "is larger than N bytes").
std::string ReadSmallFile(const std::filesystem::path& file, size_t maxBytes, std::string& out);

}  // namespace pf
