#pragma once
// What is on the screen, as a player sees it: the buttons a tap would reach now (active,
// interactable, not covered by something else) and the words on them. The bot recognises screens
// by these, not by knowing which component put them up, so a new panel with a familiar button
// ("Accept", "Close", "OK" ...) is handled without teaching the bot about it.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"

namespace pf::autoplay {

struct ScreenButton {
  ObjectHandle object;
  std::string name;   // the object's name
  std::string label;  // the text of the first label under it, "" when it has none
  std::string path;
  Vec2 centre;
};

// Every button a tap at its centre would press now, in hierarchy order.
std::vector<ScreenButton> TappableButtons();

// The first tappable button whose object name or label is one of `words` (case-insensitive),
// searched in that order of words; null object when none.
const ScreenButton* FindButton(const std::vector<ScreenButton>& buttons,
                               const std::vector<std::string_view>& words);
// The tappable button with this exact path suffix (".../Frame/Next").
const ScreenButton* FindByPath(const std::vector<ScreenButton>& buttons, std::string_view suffix);

// Whether the object at `path` exists and is active in the hierarchy.
bool ActiveAt(std::string_view path);
// Whether any of `paths` under a root object named `root` is active: what ActiveAt of each
// "root/path" would say, with the roots looked through once.
bool AnyActiveAt(std::string_view root, std::initializer_list<std::string_view> paths);

// The words of a modal panel's accepting or closing button: a privacy gate, a consent form, a
// notice, a promotion. Tried when nothing more specific applies.
inline const std::vector<std::string_view> kAcceptWords = {
    "accept", "agree",    "i agree", "consent", "allow",    "ok",
    "got it", "continue", "close",   "skip",    "no thanks"};

}  // namespace pf::autoplay
