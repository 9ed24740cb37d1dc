/*
 * Keeps the books of what each audio source plays and passes starts, stops, volumes and pauses to
 * an output when there is one. Positions are advanced here from elapsed time and the clip length
 * read from the WAV header, so sounds also end on schedule without an output. Audio loads and
 * caches clips and holds a list of sources, which each source joins when built and leaves when
 * destroyed. In a source's sounds the one started by Play, if present, stands first and the
 * one-shots follow; several methods rely on that order.
 */
#include "platform/engine/Audio.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace engine {

namespace {

// Reads little-endian: the bytes 44 AC 00 00 (hex) give 44100. The step through unsigned char
// keeps bytes above 127 from turning negative where char is signed. The caller makes sure that
// four bytes remain.
uint32_t ReadU32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint16_t ReadU16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

// Walks the chunks only as far as the data chunk and decodes no samples. The format chunk must
// come first, because the length is the data size over its byte rate: 352800 bytes at 176400 per
// second last 2 seconds.
std::optional<WavInfo> ReadWavInfo(const std::string& bytes, std::string& error) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    error = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  WavInfo info;
  uint32_t byteRate = 0;
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const uint32_t size = ReadU32(bytes, at + 4);
    const size_t body = at + 8;
    if (id == "fmt ") {
      // Leaving the loop here without a format read earlier ends in the "no format chunk" error.
      if (size < 16 || body + 16 > bytes.size()) break;
      info.channels = ReadU16(bytes, body + 2);
      info.frequency = static_cast<int>(ReadU32(bytes, body + 4));
      byteRate = ReadU32(bytes, body + 8);
      info.bitsPerSample = ReadU16(bytes, body + 14);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) {
        error = "the data chunk comes before the format chunk";
        return std::nullopt;
      }
      if (info.channels <= 0 || info.frequency <= 0 || byteRate == 0) {
        error = "the format chunk gives no channels, rate or byte rate";
        return std::nullopt;
      }
      // A data chunk cut short by the end of the file plays what is there.
      const size_t available = std::min<size_t>(size, bytes.size() - body);
      info.length = static_cast<double>(available) / byteRate;
      return info;
    }
    // Chunks are padded to an even size.
    at = body + size + (size & 1u);
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return std::nullopt;
}

// AudioSource

AudioSource::AudioSource() : audio_(&Engine::Current().audio()) { audio_->sources_.push_back(this); }

AudioSource::~AudioSource() {
  // Sounds must be stopped in the output before their ids are forgotten, and the source must leave
  // the list, or Audio would go on advancing a destroyed object. Audio has to outlive its sources.
  StopAll();
  std::erase(audio_->sources_, this);
}

AudioOutput* AudioSource::output() const { return audio_->output(); }

float AudioSource::EffectiveVolume(const Sound& sound) const {
  if (mute_) return 0;
  // The product is clamped, not the stored volume: 0.8 with a scale of 1.5 gives 1, not 1.2.
  return std::clamp(volume_ * sound.volumeScale, 0.0f, 1.0f);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_) return;
  // Only the sound from Play is cut off; one-shots play on. The new clip stays silent until Play
  // is called.
  if (!sounds_.empty() && !sounds_.front().oneShot) {
    StopSound(sounds_.front());
    sounds_.erase(sounds_.begin());
  }
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = volume;
  if (AudioOutput* out = output())
    for (const Sound& s : sounds_) out->SetVolume(s.id, EffectiveVolume(s));
}

void AudioSource::SetMute(bool mute) {
  if (mute_ == mute) return;
  mute_ = mute;
  if (AudioOutput* out = output())
    for (const Sound& s : sounds_) out->SetVolume(s.id, EffectiveVolume(s));
}

// The clip must not be null, as it is dereferenced for the output. Pitch is copied into the sound
// at this point.
void AudioSource::Start(Sound sound) {
  sound.id = audio_->NextSoundId();
  sound.pitch = pitch_;
  if (AudioOutput* out = output()) {
    out->Start(sound.id, *sound.clip, sound.pitch, sound.loop, EffectiveVolume(sound));
    // A one-shot begun while the source is paused is held at its start until UnPause.
    if (paused_) out->SetPaused(sound.id, true);
  }
  if (sound.oneShot)
    sounds_.push_back(std::move(sound));
  else
    sounds_.insert(sounds_.begin(), std::move(sound));
}

// Tells the output only; the caller removes the entry from sounds_.
void AudioSource::StopSound(const Sound& sound) {
  if (AudioOutput* out = output()) out->Stop(sound.id);
}

void AudioSource::StopAll() {
  for (const Sound& s : sounds_) StopSound(s);
  sounds_.clear();
}

void AudioSource::Play() {
  if (!sounds_.empty() && !sounds_.front().oneShot) {
    StopSound(sounds_.front());
    sounds_.erase(sounds_.begin());
  }
  // Must come before Start, which would otherwise begin the new sound paused. It also resumes held
  // one-shots, and happens even when there is no clip.
  UnPause();
  if (!clip_) return;
  Sound sound;
  sound.clip = clip_;
  sound.loop = loop_;
  Start(std::move(sound));
}

void AudioSource::Stop() {
  StopAll();
  paused_ = false;
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  if (AudioOutput* out = output())
    for (const Sound& s : sounds_) out->SetPaused(s.id, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (AudioOutput* out = output())
    for (const Sound& s : sounds_) out->SetPaused(s.id, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip) return;
  Sound sound;
  sound.clip = std::move(clip);
  sound.volumeScale = volumeScale;
  sound.oneShot = true;
  Start(std::move(sound));
}

void AudioSource::Advance(double seconds) {
  if (paused_) return;
  for (auto it = sounds_.begin(); it != sounds_.end();) {
    // At pitch 2, half a second moves one second into the clip. A negative pitch counts as 0, so
    // the position stands still.
    it->position += seconds * std::max(0.0f, it->pitch);
    const double length = it->clip->length;
    if (it->loop) {
      // A 2-second loop at 1.9 that moves on by 0.3 wraps to 0.2. The length test avoids fmod by
      // zero, which would give NaN.
      if (length > 0) it->position = std::fmod(it->position, length);
      ++it;
    } else if (it->position >= length) {
      // The output ends it by itself at the same moment.
      it = sounds_.erase(it);
    } else {
      ++it;
    }
  }
}

// Audio

Audio::Audio(const Resources& resources) : resources_(resources) {}

Audio::~Audio() = default;

// Repeated loads of a path share one clip. Failures are not cached, so a later call tries the file
// again; a file that is not found gives null without a log entry, an unreadable one is logged.
std::shared_ptr<const AudioClip> Audio::LoadClip(const std::string& path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  const auto file = resources_.Locate("Audio/" + path, {".wav"});
  if (!file) return nullptr;
  std::ifstream in(*file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string error;
  std::optional<WavInfo> info;
  if (!in && !in.eof())
    error = "the file cannot be read";
  else
    info = ReadWavInfo(bytes.str(), error);
  if (!info) {
    Log::Error("Audio clip \"" + path + "\" (" + file->string() + ") cannot be played: " + error);
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->path = path;
  clip->file = *file;
  clip->length = info->length;
  clip->frequency = info->frequency;
  clip->channels = info->channels;
  clips_.emplace(path, clip);
  return clip;
}

void Audio::Advance(double seconds) {
  if (seconds <= 0) return;
  for (AudioSource* s : sources_) s->Advance(seconds);
}

// Returns copies, so the list stays valid when sounds end. Paused sounds are included, and those
// of a muted source show volume 0.
std::vector<Audio::PlayingSound> Audio::Playing() const {
  std::vector<PlayingSound> out;
  for (const AudioSource* s : sources_) {
    const GameObject* object = s->gameObject();
    for (const AudioSource::Sound& sound : s->sounds()) {
      PlayingSound p;
      p.object = object ? object->name() : std::string();
      p.clip = sound.clip->path;
      p.volume = s->EffectiveVolume(sound);
      p.pitch = sound.pitch;
      p.loop = sound.loop;
      p.oneShot = sound.oneShot;
      p.paused = s->isPaused();
      out.push_back(std::move(p));
    }
  }
  return out;
}

}  // namespace engine
