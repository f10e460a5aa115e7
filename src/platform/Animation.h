#pragma once
// Animation: named clip states played in game time, with cross-fades; the desktop front end poses
// models from the states' times and weights, headless runs keep the timing only.
//
// Owns: one AnimationState per entry of `clips` (a state is named after its clip), built in Awake
// from the three parallel lists; AddClip adds more. Callbacks: Awake (build the states), Start
// (play the default clip when playAutomatically), Update (advance by the scaled frame time, so
// states stand still at time scale 0). Invariants: a state pointer stays valid as long as the
// component; a playing state is enabled; fading states reach their weight after exactly the fade
// time of game time, and a state faded out to 0 is stopped.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace pf {

enum class WrapMode {
  kOnce,   // stops at the end, holding normalised time 1 until played again
  kLoop,   // starts over; normalised time counts the loops (1.5 is half-way through the second)
  kClamp,  // keeps playing on its last pose, normalised time 1
};

class AnimationState {
 public:
  AnimationState(std::string name, float lengthSeconds, WrapMode wrap)
      : name_(std::move(name)), length_(lengthSeconds > 0 ? lengthSeconds : 0.0f), wrap_(wrap) {}

  const std::string& name() const { return name_; }
  const std::string& clip() const { return name_; }
  float length() const { return length_; }
  WrapMode wrapMode() const { return wrap_; }
  void SetWrapMode(WrapMode w) { wrap_ = w; }

  bool enabled() const { return enabled_; }
  float time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds > 0 ? seconds : 0.0f; }
  // time / length (0 for a clip without length).
  float normalizedTime() const { return length_ > 0 ? time_ / length_ : 0.0f; }
  void SetNormalizedTime(float t) { SetTime(t * length_); }
  float speed = 1.0f;
  float weight() const { return weight_; }
  void SetWeight(float w) { weight_ = w < 0 ? 0.0f : (w > 1 ? 1.0f : w); }

 private:
  friend class Animation;
  std::string name_;
  float length_;
  WrapMode wrap_;
  bool enabled_ = false;
  float time_ = 0.0f;
  float weight_ = 0.0f;
  // Fade in progress: the weight moves from fadeFrom_ to fadeTo_ over fadeSeconds_.
  bool fading_ = false;
  float fadeFrom_ = 0.0f, fadeTo_ = 0.0f, fadeSeconds_ = 0.0f, fadeElapsed_ = 0.0f;
};

class Animation : public Component {
  PF_COMPONENT(Animation)
 public:
  std::vector<std::string> clips;      // clip (and state) names
  std::vector<float> lengths;          // seconds, one per clip
  std::vector<std::string> wrapModes;  // "once", "loop" or "clamp" per clip; missing: "once"
  std::string clip;                    // the default clip, played by Play()
  bool playAutomatically = true;
  bool animateWhenNotVisible = false;  // headless runs always animate

  static void Describe(TypeBuilder<Animation>& t) {
    t.Field("clips", &Animation::clips)
        .Field("lengths", &Animation::lengths)
        .Field("wrapModes", &Animation::wrapModes)
        .Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("animateWhenNotVisible", &Animation::animateWhenNotVisible);
  }

  // The state of that name, or nullptr.
  AnimationState* GetState(std::string_view name) const;
  AnimationState* operator[](std::string_view name) const { return GetState(name); }
  const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }
  // Adds (or replaces the length and wrap of) a state.
  AnimationState& AddClip(const std::string& name, float lengthSeconds,
                          WrapMode wrap = WrapMode::kOnce);
  int GetClipCount() const { return static_cast<int>(states_.size()); }

  // Plays the default clip; false when it names no state.
  bool Play();
  // Plays the state at full weight and stops all others at once. A state already playing keeps
  // its time; a stopped one starts from the beginning. False (nothing changes) for no such state.
  bool Play(std::string_view name);
  // Fades the state in to full weight and every other playing state out to 0 over fadeSeconds of
  // game time; the faded-out states stop. A stopped state starts from the beginning.
  bool CrossFade(std::string_view name, float fadeSeconds = 0.3f);
  // Stops every state and rewinds it.
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Advance(AnimationState& s, float dt);
  static void StartFade(AnimationState& s, float to, float seconds);
  static void StopState(AnimationState& s);

  std::vector<std::unique_ptr<AnimationState>> states_;
};

// Animator: named parameters (integer, boolean, float, trigger) that drive a model's animation
// graph in the desktop front end. Owns the parameter values; a scene declares the names in the four
// lists. Setting or reading an undeclared name (or one of another kind) is logged once per name and
// changes nothing (reads give 0 / false). A trigger stays set until ResetTrigger, since nothing
// headless consumes it.
class Animator : public Component {
  PF_COMPONENT(Animator)
 public:
  std::vector<std::string> integers;
  std::vector<std::string> booleans;
  std::vector<std::string> floats;
  std::vector<std::string> triggers;
  float speed = 1.0f;

  static void Describe(TypeBuilder<Animator>& t) {
    t.Field("integers", &Animator::integers)
        .Field("booleans", &Animator::booleans)
        .Field("floats", &Animator::floats)
        .Field("triggers", &Animator::triggers)
        .Field("speed", &Animator::speed);
  }

  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

 private:
  enum class Kind { kInt, kBool, kFloat, kTrigger };
  struct Param {
    std::string name;
    Kind kind = Kind::kInt;
    int intValue = 0;
    float floatValue = 0.0f;
    bool boolValue = false;  // booleans and triggers
  };
  // The parameter of that name and kind, made on first use from the declared lists; nullptr
  // (logged once per name) when it is not declared as that kind.
  Param* Find(std::string_view name, Kind kind) const;

  mutable std::vector<Param> params_;
  mutable std::vector<std::string> reported_;
};

}  // namespace pf
