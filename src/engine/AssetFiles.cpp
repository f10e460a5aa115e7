/*
 * Checks asset names and reads whole files of limited size. Both functions report a problem as
 * text, with an empty string meaning success, so callers can put the reason in a message. They are
 * independent: ReadSmallFile does not check the name behind its path, so AssetNameProblem has to
 * be called first for names that come from data.
 */
#include "engine/AssetFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/InputLimits.h"

namespace pf {

namespace {

bool NameByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '-' || c == '_' || c == '.';
}

// Closes the descriptor on every return path of the reader; a failed open leaves a negative value,
// which is skipped.
struct FdCloser {
  int fd;
  ~FdCloser() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

std::string AssetNameProblem(std::string_view name) {
  const std::string quoted = "'" + ShortenForMessage(std::string(name), 60) + "'";
  if (name.empty()) return "an empty asset name";
  if (name.size() > kMaxAssetNameBytes)
    return quoted + " is longer than " + std::to_string(kMaxAssetNameBytes) + " bytes";
  size_t partStart = 0;
  // Runs one step past the last character so that the final part is checked like the others. For
  // "a/", the second part starts at 2, where the name ends, so it is reported as empty.
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && name[i] != '/') {
      if (!NameByte(name[i]))
        return quoted + " is not an asset name (letters, digits, ' ', '-', '_', '.' and '/')";
      continue;
    }
    if (i == partStart) return quoted + " is not an asset name (an empty part)";
    if (name[partStart] == '.')
      return quoted +
             " is not an asset name (a part starts with '.', which could leave the folder)";
    partStart = i + 1;
  }
  return "";
}

std::string ReadSmallFile(const std::filesystem::path& file, size_t maxBytes, std::string& out) {
  out.clear();
  // Opened without blocking so that a FIFO cannot stall the load; only regular files are read.
  FdCloser f{open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (f.fd < 0) return "cannot be read";
  struct stat st {};
  if (fstat(f.fd, &st) != 0) return "cannot be read";
  if (!S_ISREG(st.st_mode)) return "is not a regular file";
  if (static_cast<unsigned long long>(st.st_size) > maxBytes)
    return "is larger than " + std::to_string(maxBytes) + " bytes";
  // The size is read again as it goes: a file that grows meanwhile is still cut at the bound.
  out.resize(static_cast<size_t>(st.st_size));
  size_t have = 0;
  for (;;) {
    // A full buffer does not prove the end of the file, only a read of 0 does, so room is added
    // for another read.
    if (have == out.size()) {
      if (out.size() > maxBytes) {
        out.clear();
        return "is larger than " + std::to_string(maxBytes) + " bytes";
      }
      out.resize(out.size() + 4096);
    }
    const ssize_t n = read(f.fd, out.data() + have, out.size() - have);
    // A signal interrupted the read before any data arrived, so it is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.clear();
      return "cannot be read";
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  // Drops the spare room, leaving exactly the bytes read.
  out.resize(have);
  return "";
}

}  // namespace pf
