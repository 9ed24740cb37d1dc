#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/engine/Audio.h"

struct Mix_Chunk;

namespace engine {

// Speakers over SDL_mixer: every sound gets a mixer channel of its own (the
// channel table grows as needed). Pitch is made by resampling the decoded
// clip once per clip and pitch.
class SdlAudioOutput final : public AudioOutput {
 public:
  SdlAudioOutput();
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // Opens the audio device; false with `error` when there is none.
  bool Open(std::string& error);
  void Close();
  bool isOpen() const { return open_; }

  void Start(uint64_t sound, const AudioClip& clip, float pitch, bool loop, float volume) override;
  void SetVolume(uint64_t sound, float volume) override;
  void SetPaused(uint64_t sound, bool paused) override;
  void Stop(uint64_t sound) override;

  // Whether the mixer still plays that sound.
  bool IsSounding(uint64_t sound) const;
  // Samples per channel of the decoded clip at that pitch; 0 when unusable.
  size_t DecodedFrames(const AudioClip& clip, float pitch);

 private:
  struct Decoded;
  Decoded* Decode(const AudioClip& clip, float pitch);
  int ChannelOf(uint64_t sound) const;
  int FreeChannel();

  bool open_ = false;
  int frequency_ = 0;
  int outputChannels_ = 0;
  bool sixteenBit_ = false;
  std::map<std::pair<std::string, float>, std::unique_ptr<Decoded>> decoded_;
  std::vector<uint64_t> channelSound_;      // mixer channel -> sound on it
  std::unordered_set<std::string> failed_;  // files that did not decode, warned once
};

}  // namespace engine
