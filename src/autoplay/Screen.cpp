/*
 * Finds the buttons a tap would press and looks them up by word or path. TappableButtons takes a
 * snapshot in two passes: it filters the live buttons, then hit-tests their centres in one call.
 * FindButton and FindByPath search only that snapshot and return pointers into the caller's
 * vector, so a result must not outlive it. ActiveAt and AnyActiveAt ask the scene afresh.
 */
#include "autoplay/Screen.h"

#include <algorithm>
#include <cctype>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"

namespace pf::autoplay {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The walk starts at `o` itself, so an object counts as under itself.
bool Under(ObjectHandle o, ObjectHandle ancestor) {
  for (ObjectHandle p = o; p.valid(); p = p->parent())
    if (p == ancestor) return true;
  return false;
}

std::string LabelOf(const GameObject& o) {
  for (const Text* t : o.GetComponentsInChildren<Text>())
    if (t->object().activeInHierarchy() && !t->text.empty()) return t->text;
  return {};
}

}  // namespace

std::vector<ScreenButton> TappableButtons() {
  std::vector<const GameObject*> candidates;
  std::vector<Vec2> centres;
  for (Button* b : scene::FindObjectsOfType<Button>()) {
    const GameObject& o = b->object();
    if (!b->enabled() || !o.activeInHierarchy() || !ui::IsInteractable(o.handle())) continue;
    const UiRect rect = ui::ScreenRect(o.handle());
    if (rect.width <= 0 || rect.height <= 0) continue;
    candidates.push_back(&o);
    centres.push_back(rect.center());
  }
  // hits[i] answers for candidates[i], so the two vectors must be filled in step.
  const std::vector<ObjectHandle> hits = ui::ElementsAt(centres);
  std::vector<ScreenButton> out;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const GameObject& o = *candidates[i];
    // A hit on the button's own label counts, since Under climbs from it to the button; a null hit
    // also keeps the button.
    if (!hits[i].null() && !Under(hits[i], o.handle())) continue;  // something else takes the tap
    out.push_back({o.handle(), o.name(), LabelOf(o), o.Path(), centres[i]});
  }
  return out;
}

const ScreenButton* FindButton(const std::vector<ScreenButton>& buttons,
                               const std::vector<std::string_view>& words) {
  // Word order outranks button order: for {"ok", "close"} an OK button wins even if Close is
  // listed first.
  for (std::string_view w : words) {
    const std::string want = Lower(w);
    for (const ScreenButton& b : buttons)
      if (Lower(b.name) == want || Lower(b.label) == want) return &b;
  }
  return nullptr;
}

const ScreenButton* FindByPath(const std::vector<ScreenButton>& buttons, std::string_view suffix) {
  // The size test comes first because the subtraction would wrap for a path shorter than the
  // suffix.
  for (const ScreenButton& b : buttons)
    if (b.path.size() >= suffix.size() &&
        std::string_view(b.path).substr(b.path.size() - suffix.size()) == suffix)
      return &b;
  return nullptr;
}

bool ActiveAt(std::string_view path) {
  const ObjectHandle o = scene::Find(path);
  return o.valid() && o->activeInHierarchy();
}

bool AnyActiveAt(std::string_view root, std::initializer_list<std::string_view> paths) {
  for (ObjectHandle r : scene::Roots()) {
    const GameObject* o = r.get();
    // Roots may share a name, so a miss under one goes on to the next.
    if (!o || o->name() != root || o->destroyed()) continue;
    for (std::string_view path : paths) {
      const ObjectHandle found = o->Find(path);
      if (found.valid() && found->activeInHierarchy()) return true;
    }
  }
  return false;
}

}  // namespace pf::autoplay
