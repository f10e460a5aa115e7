/*
 * Mirrors the engine's voices into OpenAL: a clip becomes a buffer found by its name, a voice
 * becomes a source found by its id. A clip has to be added before a voice that plays it starts, or
 * that voice gets no source and the later hooks skip it. Starting a voice and moving the listener
 * both end in OnVoiceChanged, which writes gain, pitch, looping and position and then plays or
 * pauses the source. Errors are sticky in OpenAL, so alGetError is called once to clear an old one
 * before each call whose result matters.
 */
#include "engine/backends/openal/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <vector>

#include "platform/Log.h"

namespace pf {

struct OpenAlAudio::DeviceHandles {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::vector<ALuint> retiredBuffers;  // replaced clips, freed with the device

  // The context must stop being current before it is destroyed, and the device can close only
  // after its contexts are gone. The null checks cover an Open() that failed halfway.
  ~DeviceHandles() {
    if (context) {
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }
};

namespace {
// Falloff: full volume within 1 m, fading by 1/distance out to 500 m.
constexpr float kReferenceDistance = 1.0f;
constexpr float kMaxDistance = 500.0f;

ALenum FormatOf(const AudioClip& clip) {
  if (clip.channels == 2) return clip.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
  return clip.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
}
}  // namespace

std::unique_ptr<OpenAlAudio> OpenAlAudio::Open() {
  auto handles = std::make_unique<DeviceHandles>();
  handles->device = alcOpenDevice(nullptr);
  if (!handles->device) return nullptr;
  handles->context = alcCreateContext(handles->device, nullptr);
  // Returning here destroys handles, which releases whatever was already opened.
  if (!handles->context || alcMakeContextCurrent(handles->context) != ALC_TRUE) return nullptr;
  // Gain is reference / distance with the distance held between 1 m and 500 m: a source 4 m away
  // plays at 1/4, one at 0.5 m at full volume.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  alGetError();
  return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::move(handles)));
}

OpenAlAudio::OpenAlAudio(std::unique_ptr<DeviceHandles> handles) : handles_(std::move(handles)) {
  const ALCchar* device = alcGetString(handles_->device, ALC_DEVICE_SPECIFIER);
  deviceName_ = device ? device : "";
}

// Sources go first because OpenAL refuses to delete a buffer that a source still uses. The context
// is still current here; handles_ closes it after this body ends.
OpenAlAudio::~OpenAlAudio() {
  for (const auto& [id, source] : sources_) {
    alSourceStop(source);
    alDeleteSources(1, &source);
  }
  for (const auto& [name, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  for (ALuint buffer : handles_->retiredBuffers) alDeleteBuffers(1, &buffer);
}

OpenAlAudio::SourceState OpenAlAudio::sourceState(VoiceId id) const {
  auto it = sources_.find(id);
  if (it == sources_.end()) return SourceState::kNone;
  ALint state = 0;
  alGetSourcei(it->second, AL_SOURCE_STATE, &state);
  switch (state) {
    case AL_INITIAL:
      return SourceState::kInitial;
    case AL_PLAYING:
      return SourceState::kPlaying;
    case AL_PAUSED:
      return SourceState::kPaused;
    default:
      return SourceState::kStopped;
  }
}

void OpenAlAudio::OnClipAdded(const AudioClip& clip) {
  ALuint buffer = 0;
  alGetError();
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return;
  alBufferData(buffer, FormatOf(clip), clip.samples.data(),
               static_cast<ALsizei>(clip.samples.size()), clip.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return;
  }
  // A source may still play the old buffer; it is freed with the device.
  auto [it, added] = buffers_.try_emplace(clip.name, buffer);
  // try_emplace leaves an existing entry alone, so it->second is still the old buffer at this
  // point.
  if (!added) {
    handles_->retiredBuffers.push_back(it->second);
    it->second = buffer;
  }
}

void OpenAlAudio::OnVoiceStarted(VoiceId id, const AudioClip& clip, const VoiceState& state) {
  auto buffer = buffers_.find(clip.name);
  if (buffer == buffers_.end()) return;
  ALuint source = 0;
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    if (!sourceLimitLogged_) log::Error("Audio: out of OpenAL sources, some sounds are silent");
    sourceLimitLogged_ = true;
    return;
  }
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer->second));
  // Positions are offsets from the ear, which PlaceSource computes itself.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(source, AL_REFERENCE_DISTANCE, kReferenceDistance);
  alSourcef(source, AL_MAX_DISTANCE, kMaxDistance);
  // Stored before the call below, which looks the source up by id and starts it from AL_INITIAL if
  // the voice is advancing.
  sources_[id] = source;
  OnVoiceChanged(id, state);
}

void OpenAlAudio::OnVoiceChanged(VoiceId id, const VoiceState& state) {
  auto it = sources_.find(id);
  if (it == sources_.end()) return;
  ALuint source = it->second;
  alSourcef(source, AL_GAIN, state.gain());
  // OpenAL has no pitch 0; the engine freezes such a voice, so the device pauses it.
  bool advancing = state.running && state.settings.pitch > 0.0f;
  if (state.settings.pitch > 0.0f) alSourcef(source, AL_PITCH, state.settings.pitch);
  alSourcei(source, AL_LOOPING, state.settings.loop ? AL_TRUE : AL_FALSE);
  PlaceSource(source, state);
  ALint current = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &current);
  // The state is checked because alSourcePlay on a playing source starts it again from the
  // beginning. A source that has played to its end is AL_STOPPED and is not restarted here.
  if (advancing && (current == AL_PAUSED || current == AL_INITIAL)) {
    alSourcePlay(source);
  } else if (!advancing && current == AL_PLAYING) {
    alSourcePause(source);
  }
}

void OpenAlAudio::OnVoiceSeeked(VoiceId id, double seconds) {
  auto it = sources_.find(id);
  if (it != sources_.end()) alSourcef(it->second, AL_SEC_OFFSET, static_cast<ALfloat>(seconds));
}

void OpenAlAudio::OnVoiceStopped(VoiceId id) {
  auto it = sources_.find(id);
  if (it == sources_.end()) return;
  alSourceStop(it->second);
  alDeleteSources(1, &it->second);
  sources_.erase(it);
}

void OpenAlAudio::OnListenerChanged(const ListenerState& listener) {
  alListenerf(AL_GAIN, listener.volume);
  // Sources are placed relative to the ear, so a moving ear re-places them.
  for (const auto& [id, source] : sources_) {
    if (std::optional<VoiceState> state = State(id)) OnVoiceChanged(id, *state);
  }
}

void OpenAlAudio::PlaceSource(unsigned source, const VoiceState& state) const {
  const ListenerState& ear = listener();
  // Blend 0 sits on the ear (no panning, no falloff); blend 1 is the true place.
  Vec3 local = Quat::Inverse(ear.rotation) * (state.settings.position - ear.position);
  // Scaling the offset shortens the distance too: 4 m away at blend 0.5 is placed at 2 m and plays
  // at 1/2 instead of 1/4.
  local = local * state.settings.spatialBlend;
  alSource3f(source, AL_POSITION, local.x, local.y, -local.z);
}

}  // namespace pf
