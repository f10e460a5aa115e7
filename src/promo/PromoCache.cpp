/*
 * Checks names taken from the promotion document and does the file work of the cache. The name
 * checks never touch the disk, and the file functions take paths as given, so a name has to pass
 * its check before a caller joins it to a folder. Filesystem errors come back as results, not
 * exceptions. Nothing is remembered between calls.
 */
#include "promo/PromoCache.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace pf::promo {

namespace fs = std::filesystem;

std::string FileNameProblem(std::string_view name, std::string_view extension) {
  if (name.empty()) return "empty name";
  if (name == "." || name == "..") return "not a file name";
  // The extension counts too: with ".jpg" a name of 251 bytes passes and one of 252 does not.
  if (name.size() + extension.size() > 255) return "longer than 255 bytes";
  // Unsigned, so that UTF-8 bytes above 127 are not negative and taken for control characters.
  for (unsigned char c : name) {
    if (c == '/' || c == '\\') return "contains a path separator";
    if (c < 32 || c == 127) return "contains a control character";
    if (c == ':') return "contains a colon";
  }
  return "";
}

bool IsPackageId(std::string_view id) {
  if (id.empty() || id.size() > 255) return false;
  int segments = 1;
  // Starting as if after a dot makes a leading dot fail the same test as a double one.
  char prev = '.';
  for (char c : id) {
    const bool word =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (c == '.') {
      if (prev == '.') return false;
      ++segments;
    } else if (!word) {
      return false;
    }
    prev = c;
  }
  // "com.game" passes; "com." ends on a dot and "game" has one segment, so both fail.
  return prev != '.' && segments >= 2;
}

std::string Printable(std::string_view text) {
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    // Tested before a byte is added, so an escape is never cut in half.
    if (out.size() >= 80) return out + "...";
    // The backslash is escaped too, so a literal "\x" in a name cannot pass for an escape.
    if (c < 32 || c >= 127 || c == '\\') {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool MakeFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // create_directories returns false for a folder that already exists, so the disk is asked
  // instead.
  return fs::is_directory(path, ec);
}

std::string ReadFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // An empty file sets the fail bit on `text`, not on `in`, and so still counts as read; a file
  // that does not open gives false.
  ok = static_cast<bool>(in) || in.eof();
  return text.str();
}

std::string WriteFileWhole(const std::string& path, std::string_view bytes) {
  const std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot open " + temp;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk shows up in the test below.
    out.close();
    if (!out) {
      std::error_code ec;
      fs::remove(temp, ec);
      return "cannot write " + temp;
    }
  }
  std::error_code ec;
  // Until here `path` keeps its old contents, so a failed write costs only the temporary file.
  fs::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return ec.message();
  }
  return "";
}

std::vector<std::string> DeleteStale(const std::string& folder, std::string_view extension,
                                     const std::vector<std::string>& keep) {
  std::vector<std::string> deleted;
  std::error_code ec;
  // A missing folder sets `ec`, which ends the loop before its first pass.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code sec;
    // symlink_status does not follow links, so a link to a file is left alone.
    if (it->symlink_status(sec).type() != fs::file_type::regular) continue;
    const std::string name = it->path().filename().string();
    if (name.size() <= extension.size() ||
        name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
      continue;
    // Plain joining: `folder` must end with a separator and `keep` must spell paths the same way,
    // or wanted files are deleted.
    const std::string full = folder + name;
    if (std::find(keep.begin(), keep.end(), full) != keep.end()) continue;
    if (fs::remove(it->path(), sec)) deleted.push_back(name);
  }
  return deleted;
}

}  // namespace pf::promo
