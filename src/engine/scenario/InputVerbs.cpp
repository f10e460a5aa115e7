// Verbs for input: touch, drag, click, back.
#include "engine/World.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/scenario/StateJson.h"
#include "platform/UI.h"

namespace pf {

namespace {

// Finger 0 also drives the pointer (mouse button 0), as a phone reports its first finger.
void PostTouch(World& w, InputEvent::Type type, int id, Vec2 at) {
  // The touch goes in before its pointer twin. Fingers 1 to 9 post the touch alone, so they do not
  // move the pointer.
  w.input().Post(InputEvent{type, id, at, 0});
  if (id != 0) return;
  InputEvent::Type pointer = type == InputEvent::Type::kTouchDown ? InputEvent::Type::kPointerDown
                             : type == InputEvent::Type::kTouchUp ? InputEvent::Type::kPointerUp
                                                                  : InputEvent::Type::kPointerMove;
  w.input().Post(InputEvent{pointer, 0, at, 0});
}

// Reads count words starting at from. The caller must have checked that they exist, and must
// ignore out on failure, since the numbers before the bad word are already written.
bool ParseFloats(const ScenarioArgs& a, size_t from, size_t count, float* out) {
  for (size_t i = 0; i < count; ++i) {
    double d = 0;
    if (!ParseScenarioDouble(a[from + i], d)) return false;
    out[i] = static_cast<float>(d);
  }
  return true;
}

// Only posts the event and runs no frame, so a script can put several fingers into the same frame
// and then advance time itself.
VerbResult TouchVerb(ScenarioDriver& d, const ScenarioArgs& a) {
  int64_t id = 0;
  float xy[2];
  // The word count is tested first because the later tests index the arguments; short-circuiting
  // keeps them from reading past the end.
  if (a.size() != 4 || !ParseScenarioInt(a[1], id) || id < 0 || id > 9 || !ParseFloats(a, 2, 2, xy))
    return VerbResult::Usage("expected down|move|up, a finger 0..9 and a point");
  InputEvent::Type type;
  if (a[0] == "down") {
    type = InputEvent::Type::kTouchDown;
  } else if (a[0] == "move") {
    type = InputEvent::Type::kTouchMove;
  } else if (a[0] == "up") {
    type = InputEvent::Type::kTouchUp;
  } else {
    return VerbResult::Usage("expected down, move or up, not '" + a[0] + "'");
  }
  PostTouch(d.world(), type, static_cast<int>(id), {xy[0], xy[1]});
  return VerbResult::Ok();
}

// Runs frames + 2 frames in all: one for the press, one for each move and one for the release, so
// a drag over 10 frames takes 12.
VerbResult Drag(ScenarioDriver& d, const ScenarioArgs& a) {
  int64_t id = 0, frames = 0;
  float p[4];
  if (a.size() != 6 || !ParseScenarioInt(a[0], id) || id < 0 || id > 9 ||
      !ParseFloats(a, 1, 4, p) || !ParseScenarioInt(a[5], frames) || frames < 1 || frames > 100000)
    return VerbResult::Usage("expected a finger, two points and a number of frames >= 1");
  World& w = d.world();
  Vec2 from{p[0], p[1]}, to{p[2], p[3]};
  int finger = static_cast<int>(id);
  PostTouch(w, InputEvent::Type::kTouchDown, finger, from);
  d.Frames(1);
  // Counting from 1 avoids a move that stays at the start and makes the last one land at t = 1.
  // With 4 frames, t is 0.25, 0.5, 0.75 and 1.
  for (int64_t i = 1; i <= frames; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(frames);
    PostTouch(w, InputEvent::Type::kTouchMove, finger, from + (to - from) * t);
    d.Frames(1);
  }
  PostTouch(w, InputEvent::Type::kTouchUp, finger, to);
  d.Frames(1);
  return VerbResult::Ok();
}

// The desktop mouse: its left button is finger 0 made by a mouse (the view turns from the
// pointer's own movement), as the window's pointer input delivers it.
void PostMouse(World& w, InputEvent::Type type, Vec2 at) {
  InputEvent::Type touch = type == InputEvent::Type::kPointerDown ? InputEvent::Type::kTouchDown
                           : type == InputEvent::Type::kPointerUp ? InputEvent::Type::kTouchUp
                                                                  : InputEvent::Type::kTouchMove;
  InputEvent pointer{type, 0, at, 0};
  pointer.mouse = true;
  InputEvent finger{touch, 0, at, 0};
  finger.mouse = true;
  // The release posts its finger event whatever button(0) says, unlike a move, so the finger is
  // lifted along with the button.
  if (type == InputEvent::Type::kPointerUp) {
    w.input().Post(pointer);
    w.input().Post(finger);
    return;
  }
  w.input().Post(pointer);
  // Moving with the button up is plain hovering, which a finger cannot do, so the touch move is
  // posted only while button 0 is held.
  if (type == InputEvent::Type::kPointerDown || w.input().button(0)) w.input().Post(finger);
}

// mouse down|move|up X Y, or mouse drag X1 Y1 X2 Y2 FRAMES.
VerbResult Mouse(ScenarioDriver& d, const ScenarioArgs& a) {
  World& w = d.world();
  // The word count tells the two forms apart. A drag with the wrong number of words falls through
  // to the checks below and ends in a usage error.
  if (a.size() == 6 && a[0] == "drag") {
    float p[4];
    int64_t frames = 0;
    if (!ParseFloats(a, 1, 4, p) || !ParseScenarioInt(a[5], frames) || frames < 1 ||
        frames > 100000)
      return VerbResult::Usage("expected drag, two points and a number of frames >= 1");
    const Vec2 from{p[0], p[1]}, to{p[2], p[3]};
    // Brings the pointer to the start before pressing, so the press does not come with a jump from
    // wherever the pointer was.
    PostMouse(w, InputEvent::Type::kPointerMove, from);
    PostMouse(w, InputEvent::Type::kPointerDown, from);
    // Gives the press a frame of its own before the moves, whose finger events depend on button(0)
    // reading as held.
    d.Frames(1);
    for (int64_t i = 1; i <= frames; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(frames);
      PostMouse(w, InputEvent::Type::kPointerMove, from + (to - from) * t);
      d.Frames(1);
    }
    // The release uses the given end point itself, not the interpolated one, so rounding cannot
    // shift it.
    PostMouse(w, InputEvent::Type::kPointerUp, to);
    d.Frames(1);
    return VerbResult::Ok();
  }
  float xy[2];
  if (a.size() != 3 || !ParseFloats(a, 1, 2, xy))
    return VerbResult::Usage("expected down|move|up X Y, or drag X1 Y1 X2 Y2 FRAMES");
  InputEvent::Type type;
  if (a[0] == "down") {
    type = InputEvent::Type::kPointerDown;
  } else if (a[0] == "move") {
    type = InputEvent::Type::kPointerMove;
  } else if (a[0] == "up") {
    type = InputEvent::Type::kPointerUp;
  } else {
    return VerbResult::Usage("expected down, move, up or drag, not '" + a[0] + "'");
  }
  PostMouse(w, type, {xy[0], xy[1]});
  return VerbResult::Ok();
}

// key space|z|escape|f3|return: pressed for one frame, released with the next.
VerbResult KeyVerb(ScenarioDriver& d, const ScenarioArgs& a) {
  // Script names and the keys they press. A new key also has to be added to the two messages below
  // and to the usage text in AddInputVerbs.
  static const std::pair<const char*, Key> kKeys[] = {{"space", Key::kSpace},
                                                      {"z", Key::kZ},
                                                      {"escape", Key::kEscape},
                                                      {"f3", Key::kF3},
                                                      {"return", Key::kReturn}};
  if (a.size() != 1) return VerbResult::Usage("expected a key: space, z, escape, f3 or return");
  for (const auto& [name, key] : kKeys) {
    if (a[0] != name) continue;
    // Key events carry the key's enum value in the id field, where touches carry the finger.
    const int id = static_cast<int>(key);
    d.world().input().Post(InputEvent{InputEvent::Type::kKeyDown, id, {}, 0});
    d.Frames(1);
    d.world().input().Post(InputEvent{InputEvent::Type::kKeyUp, id, {}, 0});
    d.Frames(1);
    return VerbResult::Ok();
  }
  return VerbResult::Usage("unknown key '" + a[0] + "' (space, z, escape, f3 or return)");
}

// wheel N: N notches of the mouse wheel (negative towards the player) in one frame.
VerbResult Wheel(ScenarioDriver& d, const ScenarioArgs& a) {
  // The notches need not be whole: 0.5 is accepted and passed on as it is. They travel in the
  // event's last field, which the other verbs here leave at 0.
  float n = 0;
  if (a.size() != 1 || !ParseFloats(a, 0, 1, &n)) return VerbResult::Usage("expected notches");
  d.world().input().Post(InputEvent{InputEvent::Type::kScroll, 0, {}, n});
  d.Frames(1);
  return VerbResult::Ok();
}

// Presses the object's Button as a finger at its centre would; the UI says why it refuses.
VerbResult Click(ScenarioDriver& d, const ScenarioArgs& a) {
  if (a.size() != 1) return VerbResult::Usage("expected an object path");
  ObjectHandle h = scenario::FindScriptObject(a[0]);
  GameObject* o = h.get();
  // A handle can still lead to an object already marked destroyed, so both cases are reported as
  // naming no object.
  if (!o || o->destroyed()) return VerbResult::Failed("click: '" + a[0] + "' names no object");
  // Goes straight to the UI and posts no touch events, so input() sees no finger. A refused click
  // returns before the frame below, leaving time where it was.
  ui::ClickResult r = ui::Click(h);
  if (!r) return VerbResult::Failed("click: " + r.reason);
  d.Frames(1);
  return VerbResult::Ok();
}

// Sends the same events as "key escape" and likewise takes two frames, so the press and the
// release are seen in separate ones.
VerbResult Back(ScenarioDriver& d, const ScenarioArgs& a) {
  if (a.size() != 0) return VerbResult::Usage("takes no arguments");
  const int escape = static_cast<int>(Key::kEscape);
  d.world().input().Post(InputEvent{InputEvent::Type::kKeyDown, escape, {}, 0});
  d.Frames(1);
  d.world().input().Post(InputEvent{InputEvent::Type::kKeyUp, escape, {}, 0});
  d.Frames(1);
  return VerbResult::Ok();
}

}  // namespace

// Each entry pairs the verb's name and usage text with its handler. The handlers check their own
// arguments, so a change to a verb's form has to be made in both places.
void AddInputVerbs(ScenarioVerbs& v) {
  v.Add("touch", "touch down|move|up ID X Y", TouchVerb);
  v.Add("drag", "drag ID X1 Y1 X2 Y2 FRAMES", Drag);
  v.Add("click", "click <object path>", Click);
  v.Add("back", "back", Back);
  v.Add("mouse", "mouse down|move|up X Y | mouse drag X1 Y1 X2 Y2 FRAMES", Mouse);
  v.Add("key", "key space|z|escape|f3|return", KeyVerb);
  v.Add("wheel", "wheel N", Wheel);
}

}  // namespace pf
