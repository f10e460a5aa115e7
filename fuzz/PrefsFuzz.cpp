// The preference store opening a damaged file: the input is the file (then optionally "\n---\n"
// and its write-ahead log). Opening must never crash; a damaged file is moved aside and the store
// still saves.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/backends/sqlite/SqlitePreferences.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const fs::path dir = pf::fuzz::ScratchDir() / "prefs";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  const std::string path = (dir / "prefs.db").string();
  const std::vector<std::string_view> parts = pf::fuzz::Parts(data, size, 2);
  pf::fuzz::WriteFile(path, parts[0]);
  if (parts.size() > 1) pf::fuzz::WriteFile(path + "-wal", parts[1]);
  pf::log::ClearCaptured();
  {
    auto prefs = pf::SqlitePreferences::Open(path);
    for (const pf::PrefEntry& e : prefs->Entries()) (void)prefs->HasKey(e.key);
    prefs->SetInt("fuzz", 1);
    // A store on a writable folder saves whatever the file held.
    if (prefs->IsPersistent() && !prefs->Save()) __builtin_trap();
  }
  pf::log::ClearCaptured();
  return 0;
}
