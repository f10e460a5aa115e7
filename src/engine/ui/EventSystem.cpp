/*
 * Turns the frame's touches, or the mouse when there are none, into presses on interface elements
 * and drives buttons and scrollbars from them. Update feeds PointerDown, PointerMove and
 * PointerUp. Each press in presses_ remembers the graphic it landed on and the handler found for
 * it, so later moves and the release go to that handler wherever the pointer is by then. Just the
 * first active and enabled event system acts; another one drops its presses when it updates.
 */
#include <algorithm>

#include "engine/ui/UiTree.h"
#include "platform/Input.h"
#include "platform/Scene.h"

namespace pf {

bool EventSystem::AnyPressOverUi() const {
  return std::any_of(presses_.begin(), presses_.end(),
                     [](const Press& p) { return !p.graphic.null(); });
}

bool EventSystem::IsFirstEventSystem() const {
  // Asked every frame: the search stops at the first active and enabled one.
  const EventSystem* first = nullptr;
  scene::ForEachComponentOfClass(
      scene::IsOfClass<EventSystem>,
      [&](Component& c) {
        const auto& e = static_cast<const EventSystem&>(c);
        if (!e.isActiveAndEnabled()) return true;
        first = &e;
        return false;
      },
      false, &scene::kClassKey<EventSystem>);
  // When no event system is active, first stays null and the answer is false.
  return first == this;
}

EventSystem::Press* EventSystem::FindPress(int id) {
  for (Press& p : presses_)
    if (p.pointerId == id) return &p;
  return nullptr;
}

void EventSystem::Update() {
  if (!IsFirstEventSystem()) {
    ReleaseAll();
    return;
  }
  const std::vector<Touch> touches = Input::touches();  // a click handler may post input
  if (!touches.empty()) {
    // Touches take over from the mouse: a mouse press still held is cancelled, so its button lets
    // go without a click.
    if (FindPress(kMousePointer)) PointerUp(kMousePointer, Input::mousePosition(), true);
    for (const Touch& t : touches) {
      switch (t.phase) {
        case TouchPhase::kBegan:
          PointerDown(t.fingerId, t.position);
          break;
        case TouchPhase::kMoved:
        case TouchPhase::kStationary:
          PointerMove(t.fingerId, t.position);
          break;
        case TouchPhase::kEnded:
        case TouchPhase::kCanceled:
          PointerUp(t.fingerId, t.position, t.phase == TouchPhase::kCanceled);
          break;
      }
    }
    return;
  }
  // No finger on the screen: any touch press left over lost its finger without an end.
  std::vector<int> stale;
  for (const Press& p : presses_)
    if (p.pointerId != kMousePointer) stale.push_back(p.pointerId);
  // The ids were collected first because PointerUp erases from presses_, which would break a loop
  // running over it.
  for (int id : stale) PointerUp(id, {}, true);

  const Vec2 at = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) {
    PointerDown(kMousePointer, at);
  } else if (Input::GetMouseButton(0)) {
    PointerMove(kMousePointer, at);
  }
  // Asked apart from the branches above, so a button that goes down and up within one frame still
  // gives a full click.
  if (Input::GetMouseButtonUp(0)) PointerUp(kMousePointer, at, false);
}

void EventSystem::PointerDown(int id, Vec2 at) {
  if (FindPress(id)) PointerUp(id, at, true);  // its end was never seen
  Press p;
  p.pointerId = id;
  p.last = at;
  // A press that lands on nothing is recorded too, with a null graphic that AnyPressOverUi passes
  // over.
  p.graphic = ui::ElementAt(at);
  if (!p.graphic.null()) p.handler = ui::detail::HandlerFor(p.graphic);
  if (GameObject* h = p.handler.get()) {
    Button* b = h->GetComponent<Button>();
    if (b && b->isActiveAndEnabled() && ui::IsInteractable(p.handler)) b->SetPressed(true);
  }
  presses_.push_back(p);
}

void EventSystem::PointerMove(int id, Vec2 at) {
  Press* p = FindPress(id);
  if (!p) return;
  const Vec2 delta = at - p->last;
  // Moved on even when nothing is dragged, so a scrollbar that becomes interactable during the
  // press does not jump by the distance built up before.
  p->last = at;
  GameObject* h = p->handler.get();
  if (!h || (delta.x == 0 && delta.y == 0)) return;
  Scrollbar* s = h->GetComponent<Scrollbar>();
  if (s && s->isActiveAndEnabled() && ui::IsInteractable(p->handler))
    s->DragBy(delta, ui::ScreenRect(p->handler));
}

void EventSystem::PointerUp(int id, Vec2 at, bool canceled) {
  // The last stretch of movement must reach the scrollbar before the press is forgotten. A
  // cancelled press skips it, which is why Update can pass an empty position for stale touches.
  if (!canceled) PointerMove(id, at);
  Press* found = FindPress(id);
  if (!found) return;
  // A copy, because the erase below leaves found dangling.
  const Press p = *found;
  // Forget the press before any click handler runs: it may disable this event system.
  std::erase_if(presses_, [id](const Press& q) { return q.pointerId == id; });
  GameObject* h = p.handler.get();
  Button* b = h ? h->GetComponent<Button>() : nullptr;
  if (!b) return;
  b->SetPressed(false);
  if (canceled || !b->isActiveAndEnabled() || !ui::IsInteractable(p.handler)) return;
  // The release must resolve to the handler that took the press: sliding from a button's label to
  // its icon still clicks, sliding off the button does not.
  const ObjectHandle under = ui::ElementAt(at);
  if (!under.null() && ui::detail::HandlerFor(under) == p.handler) b->InvokeClick();
}

void EventSystem::ReleaseAll() {
  for (const Press& p : presses_) {
    GameObject* h = p.handler.get();
    if (Button* b = h ? h->GetComponent<Button>() : nullptr) b->SetPressed(false);
  }
  presses_.clear();
}

void EventSystem::OnDisable() {
  ReleaseAll();
}

}  // namespace pf
