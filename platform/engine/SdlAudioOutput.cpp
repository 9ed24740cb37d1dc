/*
 * Plays sounds through SDL_mixer. A start finds the clip in the cache or decodes it, takes an idle
 * channel and notes the sound's id for it in channelSound_; later volume, pause and stop calls
 * look the channel up by that id. A sound that ends by itself leaves its id behind, so each lookup
 * also asks the mixer whether the channel still plays. Open must succeed before anything can
 * start, and Close empties both the cache and the channel table.
 */
#include "platform/engine/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace engine {

struct SdlAudioOutput::Decoded {
  Mix_Chunk* chunk = nullptr;
  std::vector<Sint16> samples;  // the resampled copy a pitched chunk plays from
  // The mixer does not own samples, so the chunk that points into them is freed here, before the
  // vector goes.
  ~Decoded() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

SdlAudioOutput::SdlAudioOutput() = default;

SdlAudioOutput::~SdlAudioOutput() { Close(); }

bool SdlAudioOutput::Open(std::string& error) {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio system: ") + SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = std::string("no audio device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The device may run with other settings than asked for, and resampling and frame counts rely on
  // the real ones.
  Uint16 format = 0;
  Mix_QuerySpec(&frequency_, &format, &outputChannels_);
  sixteenBit_ = format == AUDIO_S16SYS;
  channelSound_.assign(static_cast<size_t>(Mix_AllocateChannels(16)), 0);
  open_ = true;
  return true;
}

void SdlAudioOutput::Close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  // Chunks are freed while the mixer is still open, after all channels have been halted. failed_
  // stays, so a reopened output does not try those files again.
  decoded_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  channelSound_.clear();
  open_ = false;
}

SdlAudioOutput::Decoded* SdlAudioOutput::Decode(const AudioClip& clip, float pitch) {
  const std::string file = clip.file.string();
  if (failed_.contains(file)) return nullptr;
  const auto key = std::make_pair(file, pitch);
  if (auto it = decoded_.find(key); it != decoded_.end()) return it->second.get();

  auto decoded = std::make_unique<Decoded>();
  // Resampling reads 16-bit frames; other device formats play every pitch as 1.
  if (pitch == 1.0f || pitch <= 0 || !sixteenBit_) {
    decoded->chunk = Mix_LoadWAV(file.c_str());
    if (!decoded->chunk) {
      Log::Warning("Audio clip \"" + clip.path + "\" plays silence: " + Mix_GetError());
      failed_.insert(file);
      return nullptr;
    }
  } else {
    // The copy is made from the clip at pitch 1, which this call also leaves in the cache.
    Decoded* base = Decode(clip, 1.0f);
    if (!base) return nullptr;
    // The mixer holds 16-bit interleaved frames; a higher pitch plays fewer
    // of them, read by linear interpolation.
    const auto* in = reinterpret_cast<const Sint16*>(base->chunk->abuf);
    const size_t channels = static_cast<size_t>(std::max(1, outputChannels_));
    const size_t frames = base->chunk->alen / (sizeof(Sint16) * channels);
    // At pitch 2, 44100 frames become 22050; at 0.5 they become 88200. An empty clip gives 0, so
    // the loop below never computes frames - 1 from zero.
    const auto outFrames = frames == 0 ? 0 : static_cast<size_t>(static_cast<double>(frames) / pitch);
    decoded->samples.resize(outFrames * channels);
    for (size_t f = 0; f < outFrames; ++f) {
      const double at = static_cast<double>(f) * pitch;
      // At pitch 1.5, output frame 1 reads position 1.5: i0 is 1, i1 is 2 and t is 0.5, the mean
      // of both. The clamps keep the last reads inside the clip.
      const auto i0 = std::min(static_cast<size_t>(at), frames - 1);
      const size_t i1 = std::min(i0 + 1, frames - 1);
      const double t = at - static_cast<double>(i0);
      for (size_t c = 0; c < channels; ++c)
        decoded->samples[f * channels + c] =
            static_cast<Sint16>(std::lround(in[i0 * channels + c] * (1 - t) + in[i1 * channels + c] * t));
    }
    decoded->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(decoded->samples.data()),
                                       static_cast<Uint32>(decoded->samples.size() * sizeof(Sint16)));
    if (!decoded->chunk) return nullptr;
  }
  return decoded_.emplace(key, std::move(decoded)).first->second.get();
}

size_t SdlAudioOutput::DecodedFrames(const AudioClip& clip, float pitch) {
  if (!open_) return 0;
  Decoded* d = Decode(clip, pitch);
  if (!d) return 0;
  return d->chunk->alen / (sizeof(Sint16) * static_cast<size_t>(std::max(1, outputChannels_)));
}

int SdlAudioOutput::FreeChannel() {
  // Mix_Playing also holds for a paused channel, so a paused sound keeps its channel.
  for (size_t ch = 0; ch < channelSound_.size(); ++ch)
    if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
  const size_t first = channelSound_.size();
  // With all 16 channels busy this asks for 32 and hands out channel 16; -1 means the mixer gave
  // no more.
  channelSound_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(first + 16))), 0);
  return first < channelSound_.size() ? static_cast<int>(first) : -1;
}

int SdlAudioOutput::ChannelOf(uint64_t sound) const {
  // A channel whose sound ended may already carry another one.
  for (size_t ch = 0; ch < channelSound_.size(); ++ch)
    if (channelSound_[ch] == sound && Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
  return -1;
}

void SdlAudioOutput::Start(uint64_t sound, const AudioClip& clip, float pitch, bool loop, float volume) {
  if (!open_) return;
  Decoded* d = Decode(clip, pitch);
  if (!d) return;
  const int ch = FreeChannel();
  if (ch < 0) return;
  // A channel keeps the volume of its last sound, so it is set anew, before playing begins. Volume
  // 0.5 gives 64 of 128.
  Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(ch, d->chunk, loop ? -1 : 0) < 0) {
    Log::Warning("Audio clip \"" + clip.path + "\" could not start: " + Mix_GetError());
    return;
  }
  channelSound_[static_cast<size_t>(ch)] = sound;
}

void SdlAudioOutput::SetVolume(uint64_t sound, float volume) {
  if (const int ch = ChannelOf(sound); ch >= 0)
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioOutput::SetPaused(uint64_t sound, bool paused) {
  if (const int ch = ChannelOf(sound); ch >= 0) {
    if (paused)
      Mix_Pause(ch);
    else
      Mix_Resume(ch);
  }
}

void SdlAudioOutput::Stop(uint64_t sound) {
  if (const int ch = ChannelOf(sound); ch >= 0) {
    Mix_HaltChannel(ch);
    channelSound_[static_cast<size_t>(ch)] = 0;
  }
}

bool SdlAudioOutput::IsSounding(uint64_t sound) const { return open_ && ChannelOf(sound) >= 0; }

}  // namespace engine
