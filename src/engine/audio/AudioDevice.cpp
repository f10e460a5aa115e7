/*
 * Keeps the playing state of voices and the listener, and works out positions from the clock
 * instead of counting samples. Start finds or loads a clip and creates a voice; later calls find
 * that voice by id, change it and then tell the backend through the hooks. Calls that alter how
 * fast time runs for a voice must first fold the elapsed stretch into its base position, while the
 * old settings still hold. Unknown ids are ignored.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/AssetFiles.h"
#include "engine/World.h"
#include "engine/audio/AudioService.h"
#include "platform/Log.h"

namespace pf {

namespace {
// NaN is tested first because std::clamp would hand it back unchanged; a NaN volume becomes 0.
float Held(float value, float lo, float hi) {
  if (std::isnan(value)) return lo;
  return std::clamp(value, lo, hi);
}

// Voice ids are unique across devices (and so across engines), so a source holding an id of an
// earlier engine's device can never reach another device's voice.
VoiceId NextVoiceId() {
  static VoiceId next = 1;
  return next++;
}

VoiceSettings HeldSettings(VoiceSettings s) {
  s.volume = Held(s.volume, 0.0f, 1.0f);
  s.pitch = Held(s.pitch, 0.0f, AudioDevice::kMaxPitch);
  s.spatialBlend = Held(s.spatialBlend, 0.0f, 1.0f);
  return s;
}
}  // namespace

AudioDevice::AudioDevice() = default;
AudioDevice::~AudioDevice() = default;

double AudioDevice::Now() const {
  if (clock_) return clock_();
  World* world = World::Current();
  return world ? world->clock().realtimeSinceStartup() : 0.0;
}

// A name that failed is remembered, so later calls return nullptr without touching the disk or
// logging again, until AddClip supplies that name.
const AudioClip* AudioDevice::FindClip(std::string_view clipName) {
  if (auto it = clips_.find(clipName); it != clips_.end()) return it->second.get();
  if (clipName.empty() || failedClips_.count(clipName)) return nullptr;
  std::string name(clipName);
  std::string problem = AssetNameProblem(name);
  std::optional<AudioClip> loaded;
  if (!problem.empty()) {
    // Never joined to the folder: "../" steps or a NUL would open some other file.
    log::Error("Audio clip refused: " + problem);
  } else {
    const std::string path = soundFolder_ + "/" + name + ".wav";
    loaded = LoadWavFile(path, name, problem);
    if (!loaded && !problem.empty())
      log::Error("Audio clip '" + name + "': " + path + " " + problem);
    // An empty problem is how LoadWavFile reports that the file does not exist.
    if (!loaded && problem.empty()) log::Error("Audio clip not found: " + name);
  }
  if (!loaded) {
    failedClips_.insert(name);
    return nullptr;
  }
  AddClip(std::move(*loaded));
  return clips_.find(clipName)->second.get();
}

void AudioDevice::AddClip(AudioClip clip) {
  std::string name = clip.name;
  failedClips_.erase(name);
  auto& slot = clips_[name];
  // Replacing a clip destroys the earlier one, so pointers FindClip gave for this name dangle.
  // Voices are unaffected here: they hold a copy of the name and length.
  slot = std::make_unique<AudioClip>(std::move(clip));
  OnClipAdded(*slot);
}

VoiceId AudioDevice::Start(std::string_view clipName, const VoiceSettings& settings) {
  const AudioClip* clip = FindClip(clipName);
  if (!clip) return 0;
  VoiceId id = NextVoiceId();
  Voice& v = voices_[id];
  v.clip = clip->name;
  v.lengthSeconds = clip->lengthSeconds();
  v.settings = HeldSettings(settings);
  v.stretchStart = Now();
  // Dropping before adding keeps the list at 1000 names or fewer.
  if (startedClips_.size() >= kStartedClipsLimit) startedClips_.pop_front();
  startedClips_.push_back(clip->name);
  OnVoiceStarted(id, *clip, MakeState(v, v.stretchStart));
  return id;
}

void AudioDevice::Stop(VoiceId id) {
  if (voices_.erase(id)) OnVoiceStopped(id);
}

void AudioDevice::SetPaused(VoiceId id, bool paused) {
  auto it = voices_.find(id);
  if (it == voices_.end() || it->second.paused == paused) return;
  // Must precede the flag change, since RawTime reads the flag. Pausing banks the time played so
  // far; resuming keeps the base and restarts the stretch now, so the paused time is not counted.
  Fold(it->second, Now());
  it->second.paused = paused;
  Changed(id, it->second);
}

void AudioDevice::Apply(VoiceId id, const VoiceSettings& settings) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  VoiceSettings held = HeldSettings(settings);
  // Folds at the old pitch. After 2 s at pitch 1, a change to pitch 2 gives 2 + 1 x 2 = 4 one
  // second later; without the fold all 3 s would count double, giving 6.
  if (held.pitch != v.settings.pitch || held.loop != v.settings.loop) Fold(v, Now());
  v.settings = held;
  Changed(id, v);
}

void AudioDevice::Seek(VoiceId id, double seconds) {
  auto it = voices_.find(id);
  if (it == voices_.end() || std::isnan(seconds)) return;
  Voice& v = it->second;
  // No fold is needed, as the old position is discarded.
  v.baseSeconds = std::clamp(seconds, 0.0, v.lengthSeconds);
  v.stretchStart = Now();
  OnVoiceSeeked(id, v.baseSeconds);
  Changed(id, v);
}

std::optional<VoiceState> AudioDevice::State(VoiceId id) const {
  auto it = voices_.find(id);
  if (it == voices_.end()) return std::nullopt;
  return MakeState(it->second, Now());
}

std::vector<VoiceId> AudioDevice::voices() const {
  std::vector<VoiceId> out;
  out.reserve(voices_.size());
  for (const auto& [id, v] : voices_) out.push_back(id);
  return out;
}

void AudioDevice::SetListenerPaused(bool paused) {
  if (listener_.paused == paused) return;
  double now = Now();
  // Every voice is folded at the same instant, before the flag that Running reads changes.
  for (auto& [id, v] : voices_) Fold(v, now);
  listener_.paused = paused;
  OnListenerChanged(listener_);
  for (const auto& [id, v] : voices_) Changed(id, v);
}

void AudioDevice::SetListenerVolume(float volume) {
  listener_.volume = Held(volume, 0.0f, 1.0f);
  OnListenerChanged(listener_);
}

void AudioDevice::SetListenerPose(Vec3 position, Quat rotation) {
  // The listener reports its pose every frame; a device re-places every source when it changes.
  if (position == listener_.position && rotation == listener_.rotation) return;
  listener_.position = position;
  listener_.rotation = rotation;
  OnListenerChanged(listener_);
}

bool AudioDevice::Running(const Voice& v) const {
  return !v.paused && !listener_.paused;
}

double AudioDevice::RawTime(const Voice& v, double now) const {
  if (!Running(v)) return v.baseSeconds;
  // The max keeps a clock that steps backwards from moving the voice before its base.
  return v.baseSeconds + std::max(0.0, now - v.stretchStart) * v.settings.pitch;
}

// Makes the current position the new base. A loop of 4 s with base 3, after 2 s at pitch 1.5,
// reaches 6 and folds to 2. A non-looping voice may fold past its length; MakeState limits only
// what it reports.
void AudioDevice::Fold(Voice& v, double now) {
  double t = RawTime(v, now);
  // A loop keeps its place within the clip, so that ending the loop later finishes this lap.
  if (v.settings.loop && v.lengthSeconds > 0.0) t = std::fmod(t, v.lengthSeconds);
  v.baseSeconds = t;
  v.stretchStart = now;
}

// Finished is worked out on each call and not stored, so seeking back or turning on looping makes
// an ended voice unfinished again.
VoiceState AudioDevice::MakeState(const Voice& v, double now) const {
  VoiceState s;
  s.clip = v.clip;
  s.settings = v.settings;
  s.paused = v.paused;
  s.lengthSeconds = v.lengthSeconds;
  double t = RawTime(v, now);
  // An empty clip counts as finished even when looping, which also keeps fmod from a zero divisor.
  if (v.lengthSeconds <= 0.0) {
    s.finished = true;
  } else if (v.settings.loop) {
    t = std::fmod(t, v.lengthSeconds);
  } else if (t >= v.lengthSeconds) {
    s.finished = true;
    t = v.lengthSeconds;
  }
  s.timeSeconds = t;
  s.running = Running(v) && !s.finished;
  return s;
}

void AudioDevice::Changed(VoiceId id, const Voice& v) {
  OnVoiceChanged(id, MakeState(v, Now()));
}

}  // namespace pf
