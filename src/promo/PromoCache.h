#pragma once
// The cross-promotion cache under the data folder P:
//   P/Resources/                       folder
//   P/Resources/gamespromotion.json    the last promotion document, the downloaded bytes
//   P/Resources/Icons/<N>.jpg          icon N, decoded and written again as JPEG
//   P/Resources/Videos/<V>.mp4         video V, the downloaded bytes
// Names come from a downloaded document, so every one is checked before it becomes part of a
// path: nothing is ever written or deleted outside these folders.
#include <string>
#include <string_view>
#include <vector>

namespace pf::promo {

inline constexpr std::string_view kDocumentPath =
    "/games/android/newcrosspromotion/gamespromotion.JSON";
inline constexpr std::string_view kIconFolderPath = "/games/android/newcrosspromotion/300x300/";

// Size limits of the downloads (a larger body is dropped and logged).
inline constexpr size_t kDocumentMaxBytes = size_t{1} << 20;
inline constexpr size_t kIconMaxBytes = size_t{2} << 20;
inline constexpr size_t kVideoMaxBytes = size_t{50} << 20;

// Why a name from the document cannot be a file name ("" when it can): empty, ".", "..", a path
// separator, a control character, a colon or over 255 bytes with its extension.
std::string FileNameProblem(std::string_view name, std::string_view extension);
// Whether a package id from the document may go into a store address: letters, digits,
// underscores and dots, at least two non-empty segments.
bool IsPackageId(std::string_view id);
// A name as it may be quoted in a log line (control characters and bytes outside ASCII as \xNN,
// at most 80 characters).
std::string Printable(std::string_view text);

bool FileExists(const std::string& path);
// Creates the folder and its parents when missing; false when that failed.
bool MakeFolder(const std::string& path);
std::string ReadFile(const std::string& path, bool& ok);
// Writes `bytes` whole: to a temporary file beside `path`, then renamed over it. "" on success,
// otherwise the failure's message.
std::string WriteFileWhole(const std::string& path, std::string_view bytes);
// Deletes the regular files "*<extension>" directly in `folder` whose full path (folder +
// name) is not in `keep`; returns the names deleted.
std::vector<std::string> DeleteStale(const std::string& folder, std::string_view extension,
                                     const std::vector<std::string>& keep);

}  // namespace pf::promo
