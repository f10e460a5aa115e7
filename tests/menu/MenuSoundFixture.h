#pragma once
// The world's silent audio device with the menu's clips, the persistent music object, and a
// preference store that counts its saves.
#include <memory>

#include "TestWorld.h"
#include "engine/backends/null/MemoryPreferences.h"
#include "platform/Audio.h"

namespace pf::test {

class CountingPreferences : public MemoryPreferences {
 public:
  bool Save() override {
    ++saves;
    return true;
  }
  int saves = 0;
};

// The menu's clips, 30 s of silence each, added to the world's silent device.
inline AudioDevice& MenuClips(AudioDevice& audio) {
  for (const char* name : {"music", "click", "panel", "gunshot"}) {
    AudioClip clip;
    clip.name = name;
    clip.sampleRate = 1000;
    clip.samples.assign(30 * 1000 * 2, 0);  // mono 16-bit
    audio.AddClip(std::move(clip));
  }
  return audio;
}

class MenuSoundFixture {
 public:
  MenuSoundFixture() {
    auto store = std::make_unique<CountingPreferences>();
    prefs = store.get();
    w->SetPreferences(std::move(store));
    ObjectHandle bg = w.Create("bgSound");
    music = Source(bg, "music", true);
  }

  // An active source; with playOnAwake it starts its clip at once.
  AudioSource* Source(ObjectHandle o, const char* clip, bool playOnAwake = false) {
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = clip;
    s->loop = playOnAwake;
    s->playOnAwake = playOnAwake;
    o->SetActive(true);
    return s;
  }
  // The one-shot clips a source is playing now.
  std::vector<std::string> OneShots(const AudioSource& s) {
    std::vector<std::string> clips;
    std::vector<uint32_t> ids = s.voiceIds();
    for (size_t i = 1; i < ids.size(); ++i)
      if (std::optional<VoiceState> v = audio.State(ids[i])) clips.push_back(v->clip);
    return clips;
  }
  std::optional<VoiceState> MainVoice(const AudioSource& s) {
    std::vector<uint32_t> ids = s.voiceIds();
    if (ids.empty() || ids[0] == 0) return std::nullopt;
    return audio.State(ids[0]);
  }

  TestWorld w;
  AudioDevice& audio = MenuClips(w.audio());
  CountingPreferences* prefs = nullptr;  // owned by the world
  AudioSource* music = nullptr;
};

}  // namespace pf::test
