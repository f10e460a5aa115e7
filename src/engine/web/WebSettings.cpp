/*
 * Turns the JSON settings text into web addresses, checking each member before it is taken.
 * LoadWebSettings reads the file and passes its text to ParseWebSettings, which looks each key up
 * in a table, tests the value with the mail or web check and stores it in a working copy. The copy
 * replaces the caller's addresses once the whole document has passed, so one bad member rejects
 * the entire file.
 */
#include "engine/web/WebSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Log.h"

namespace pf {
namespace {

using nlohmann::json;

bool IsWebAddress(const std::string& v) {
  for (const char* scheme : {"https://", "http://"}) {
    const std::string s = scheme;
    if (v.size() > s.size() && v.compare(0, s.size(), s) == 0) {
      for (unsigned char c : v)
        if (c <= 32 || c >= 127) return false;
      return true;
    }
  }
  return false;
}

bool IsMailAddress(const std::string& v) {
  const size_t at = v.find('@');
  // Exactly one @ with text on both sides: "a@b" passes, while "a@" has at = 1 and size 2, so at +
  // 1 reaches the end and it is refused.
  if (at == 0 || at == std::string::npos || at + 1 >= v.size() || v.find('@', at + 1) != v.npos)
    return false;
  for (unsigned char c : v)
    if (c <= 32 || c >= 127 || c == '?' || c == '&' || c == '/' || c == '#') return false;
  return true;
}

}  // namespace

bool ParseWebSettings(std::string_view text, const std::string& path, web::Addresses& out,
                      std::string& error) {
  // The false argument turns parse exceptions off; bad text yields a discarded value instead.
  json doc = json::parse(text, nullptr, false);
  // The comma expression sets the error and then returns false.
  if (doc.is_discarded()) return error = path + ": not JSON", false;
  if (!doc.is_object()) return error = path + ": must be a JSON object", false;
  web::Addresses a = out;
  struct Member {
    const char* key;
    std::string web::Addresses::*field;
    bool mail;
  };
  // Ties each accepted key to the field it fills and the check it needs; a new setting must have a
  // row here or its key is refused as unknown.
  const Member members[] = {
      {"promotionServer", &web::Addresses::promotionServer, false},
      {"socialPage", &web::Addresses::socialPage, false},
      {"microblogPage", &web::Addresses::microblogPage, false},
      {"termsPage", &web::Addresses::termsPage, false},
      {"privacyPage", &web::Addresses::privacyPage, false},
      {"feedbackEmail", &web::Addresses::feedbackEmail, true},
      {"storeWebsite", &web::Addresses::storeWebsite, false},
      {"internetProbe", &web::Addresses::internetProbe, false},
  };
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const Member* m = nullptr;
    for (const Member& c : members)
      if (it.key() == c.key) m = &c;
    if (!m) return error = path + ": unknown key \"" + it.key() + "\"", false;
    const std::string where = path + ": \"" + it.key() + "\"";
    if (!it.value().is_string()) return error = where + " must be a text", false;
    std::string v = it.value().get<std::string>();
    if (m->mail && !IsMailAddress(v))
      return error = where + " must be a mail address (name@host)", false;
    if (!m->mail && !IsWebAddress(v))
      return error = where + " must be an http:// or https:// address without spaces", false;
    if (m->field == &web::Addresses::promotionServer) {
      while (v.size() > 8 && v.back() == '/') v.pop_back();
      if (v.find('?') != v.npos || v.find('#') != v.npos)
        return error = where + " must be a server address without a query", false;
    }
    a.*(m->field) = std::move(v);
  }
  out = std::move(a);
  return true;
}

web::Addresses LoadWebSettings(const std::string& path) {
  web::Addresses a;
  std::ifstream in(path);
  // A file that cannot be opened gives the defaults without a log line.
  if (!in) return a;
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  // A failed parse leaves the addresses untouched, so the defaults are still what is returned.
  if (!ParseWebSettings(text.str(), path, a, error))
    log::Error("Web settings: " + error + "; the built-in addresses are used");
  return a;
}

}  // namespace pf
