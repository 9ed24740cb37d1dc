#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineExtension.h"

namespace engine {

class Resources;

// A sound resource. Its path is also its key ("Sounds/UI/UI-Tap"); the file
// is "<resources>/Audio/<path>.wav".
struct AudioClip {
  std::string path;
  std::filesystem::path file;
  double length = 0;  // seconds at pitch 1
  int frequency = 0;
  int channels = 0;
};

// What a WAV file's header says about its samples.
struct WavInfo {
  int frequency = 0;
  int channels = 0;
  int bitsPerSample = 0;
  double length = 0;
};
// Reads the RIFF header of a WAV file; none with `error` set when the bytes
// are not a WAV file with a format and a data chunk.
std::optional<WavInfo> ReadWavInfo(const std::string& bytes, std::string& error);

// Where sounds are heard. A backend with speakers provides one; without one
// the engine keeps every channel's state and plays silence.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // `sound` identifies one playing sound until it is stopped or ends.
  virtual void Start(uint64_t sound, const AudioClip& clip, float pitch, bool loop, float volume) = 0;
  virtual void SetVolume(uint64_t sound, float volume) = 0;
  virtual void SetPaused(uint64_t sound, bool paused) = 0;
  virtual void Stop(uint64_t sound) = 0;
};

class Audio;

// A channel on a scene object: one clip of its own (played, looped, paused,
// stopped) and any number of one-shots laid over it. Volume, pitch and mute
// apply to everything on the channel; pitch and looping are taken when a
// sound starts. Sounds advance with the engine's unscaled time, so a
// headless run knows exactly what is playing at every frame.
class AudioSource final : public Component, public IUnseen {
 public:
  struct Sound {
    uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    float volumeScale = 1;
    float pitch = 1;    // the channel's pitch when it started
    bool loop = false;  // the channel's clip with looping on
    bool oneShot = false;
    double position = 0;  // seconds into the clip
  };

  AudioSource();
  ~AudioSource() override;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // A different clip stops the channel's own clip.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  float volume() const { return volume_; }
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  // Starts the channel's clip from its beginning; clears a pause.
  void Play();
  // Stops the clip and every one-shot; clears a pause.
  void Stop();
  // Holds everything on the channel where it is.
  void Pause();
  // Resumes a paused channel; a stopped one stays stopped.
  void UnPause();
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

  // Something sounds (or would, unmuted): not paused and not finished.
  bool isPlaying() const { return !paused_ && !sounds_.empty(); }
  bool isPaused() const { return paused_; }
  // The channel's own clip first, when it plays, then the one-shots in the
  // order they started.
  const std::vector<Sound>& sounds() const { return sounds_; }
  // Volume as heard: 0 when muted, at most 1.
  float EffectiveVolume(const Sound& sound) const;

 private:
  friend class Audio;
  void Advance(double seconds);
  void Start(Sound sound);
  void StopSound(const Sound& sound);
  void StopAll();
  AudioOutput* output() const;

  Audio* audio_;
  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool paused_ = false;
  std::vector<Sound> sounds_;
};

// The engine's sound device: clips by path and every channel, advanced once
// per frame.
class Audio {
 public:
  explicit Audio(const Resources& resources);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Loaded once per path. Null when no such file exists; null with a logged
  // error when the file is not a readable WAV file (asked again next time).
  std::shared_ptr<const AudioClip> LoadClip(const std::string& path);

  // Null: silent. Sounds already playing stay silent on a new output.
  void SetOutput(AudioOutput* output) { output_ = output; }
  AudioOutput* output() const { return output_; }

  // Moves every unpaused sound on; sounds that reach their end stop.
  void Advance(double seconds);

  // One line per sound that plays now, channel by channel in order of
  // creation: what the speakers would give out.
  struct PlayingSound {
    std::string object;  // the channel's scene object
    std::string clip;
    float volume = 0;  // as heard
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    bool paused = false;
  };
  std::vector<PlayingSound> Playing() const;
  const std::vector<AudioSource*>& sources() const { return sources_; }

 private:
  friend class AudioSource;
  uint64_t NextSoundId() { return ++lastSoundId_; }

  const Resources& resources_;
  AudioOutput* output_ = nullptr;
  std::vector<AudioSource*> sources_;
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
  uint64_t lastSoundId_ = 0;
};

}  // namespace engine
