#pragma once
// The web settings file (assets/settings/web.json): the addresses of platform/Web.h, one member
// each, every member optional (a missing one keeps its default).
#include <string>
#include <string_view>

#include "platform/Web.h"

namespace pf {

// Reads `text` over `out`. False with `error` naming the file and what is wrong (not JSON, not an
// object, an unknown key, a value that is not an address of the right kind); `out` is then
// unchanged.
bool ParseWebSettings(std::string_view text, const std::string& path, web::Addresses& out,
                      std::string& error);
// Reads the file; a missing file keeps the defaults, a bad one is logged and keeps them too.
web::Addresses LoadWebSettings(const std::string& path);

}  // namespace pf
