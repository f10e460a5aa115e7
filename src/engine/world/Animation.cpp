/*
 * Keeps the clock, weight and fade of each named clip; no pose is computed here. Awake builds one
 * state per clip from the parallel lists of names, lengths and wrap modes, and Start may play the
 * default clip. Play and CrossFade choose which states are enabled, and Update advances just those
 * through Advance, which also disables a state when its clip or its fade-out ends.
 */
#include "platform/Animation.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace pf {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Ignores case and takes an empty text as once. On an unknown word the output is left alone, so
// the caller's preset value stands.
bool ParseWrap(std::string_view text, WrapMode& out) {
  std::string t = Lower(text);
  if (t == "once" || t == "default" || t.empty()) {
    out = WrapMode::kOnce;
  } else if (t == "loop") {
    out = WrapMode::kLoop;
  } else if (t == "clamp") {
    out = WrapMode::kClamp;
  } else {
    return false;
  }
  return true;
}

}  // namespace

void Animation::Awake() {
  for (size_t i = 0; i < clips.size(); ++i) {
    float length = i < lengths.size() ? lengths[i] : 0.0f;
    // The lists may differ in size. A clip without a length, or with a negative, infinite or NaN
    // one, is still added, so it can be played by name.
    if (i >= lengths.size() || !std::isfinite(length) || length < 0) {
      log::Error("Animation: clip '" + clips[i] + "' on " + object().Path() +
                 " has no valid length, using 0");
      length = 0.0f;
    }
    WrapMode wrap = WrapMode::kOnce;
    if (i < wrapModes.size() && !ParseWrap(wrapModes[i], wrap)) {
      log::Error("Animation: unknown wrap mode '" + wrapModes[i] + "' on " + object().Path() +
                 ", using once");
    }
    AddClip(clips[i], length, wrap);
  }
}

void Animation::Start() {
  if (playAutomatically && !clip.empty()) Play();
}

AnimationState* Animation::GetState(std::string_view name) const {
  for (const auto& s : states_)
    if (s->name() == name) return s.get();
  return nullptr;
}

// Adding a known name updates its state in place, so pointers from GetState stay good and its time
// and weight carry on.
AnimationState& Animation::AddClip(const std::string& name, float lengthSeconds, WrapMode wrap) {
  if (AnimationState* s = GetState(name)) {
    // Negative and NaN lengths both fail the comparison and become 0.
    s->length_ = lengthSeconds > 0 ? lengthSeconds : 0.0f;
    s->wrap_ = wrap;
    return *s;
  }
  states_.push_back(std::make_unique<AnimationState>(name, lengthSeconds, wrap));
  return *states_.back();
}

void Animation::StopState(AnimationState& s) {
  s.enabled_ = false;
  s.time_ = 0.0f;
  s.weight_ = 0.0f;
  s.fading_ = false;
}

void Animation::StartFade(AnimationState& s, float to, float seconds) {
  s.fading_ = true;
  // Starting from the present weight keeps an interrupted fade from jumping.
  s.fadeFrom_ = s.weight_;
  s.fadeTo_ = to;
  s.fadeSeconds_ = seconds;
  s.fadeElapsed_ = 0.0f;
}

bool Animation::Play() {
  return Play(clip);
}

bool Animation::Play(std::string_view name) {
  AnimationState* target = GetState(name);
  if (!target) return false;
  for (auto& s : states_)
    if (s.get() != target) StopState(*s);
  // A clip already playing carries on from its current time; a stopped or finished one starts
  // over.
  if (!target->enabled_) target->time_ = 0.0f;
  target->enabled_ = true;
  target->weight_ = 1.0f;
  target->fading_ = false;
  return true;
}

bool Animation::CrossFade(std::string_view name, float fadeSeconds) {
  AnimationState* target = GetState(name);
  if (!target) return false;
  // Written as a negation so that NaN, like zero or a negative time, switches at once through
  // Play.
  if (!(fadeSeconds > 0)) return Play(name);
  for (auto& s : states_)
    if (s.get() != target && s->enabled_) StartFade(*s, 0.0f, fadeSeconds);
  // A target that is already playing keeps its time and fades up from the weight it has.
  if (!target->enabled_) {
    target->time_ = 0.0f;
    target->weight_ = 0.0f;
    target->enabled_ = true;
  }
  StartFade(*target, 1.0f, fadeSeconds);
  return true;
}

void Animation::Stop() {
  for (auto& s : states_) StopState(*s);
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = GetState(name)) StopState(*s);
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* s = GetState(name);
  return s && s->enabled_;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

void Animation::Update() {
  float dt = Time::deltaTime();
  for (auto& s : states_)
    if (s->enabled_) Advance(*s, dt);
}

void Animation::Advance(AnimationState& s, float dt) {
  if (s.fading_) {
    s.fadeElapsed_ += dt;
    // Elapsed time is capped at the end of the fade. Fading 1 to 0 over 0.5 s, a first step of 0.1
    // s gives f = 0.2 and weight 0.8.
    float f = s.fadeElapsed_ >= s.fadeSeconds_ ? 1.0f : s.fadeElapsed_ / s.fadeSeconds_;
    s.weight_ = s.fadeFrom_ + (s.fadeTo_ - s.fadeFrom_) * f;
    if (f >= 1.0f) {
      s.fading_ = false;
      // A completed fade-out stops and rewinds the state, and the return keeps its clock from
      // being moved again.
      if (s.fadeTo_ <= 0.0f) {
        StopState(s);
        return;
      }
    }
  }
  // Speed scales the clip's clock but not the fade above; with a negative speed the time runs down
  // and rests at 0.
  s.time_ += dt * s.speed;
  if (s.time_ < 0) s.time_ = 0;
  switch (s.wrap_) {
    case WrapMode::kOnce:
      if (s.time_ >= s.length_) {
        // Hold the end until played again, so a reader checking "past 90 %" after this frame's
        // step still sees the clip as finished rather than rewound.
        s.time_ = s.length_;
        s.enabled_ = false;
        s.fading_ = false;
      }
      break;
    case WrapMode::kLoop:
      // Time keeps growing past the length, so a reader has to take the remainder itself.
      break;
    case WrapMode::kClamp:
      // Holds at the end but stays enabled, so IsPlaying remains true until the state is stopped.
      s.time_ = std::min(s.time_, s.length_);
      break;
  }
}

}  // namespace pf
