#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/services/IService.h"

// The framework's sound player: one music channel, effect channels, named
// groups of effect clips and the player's music and effects switches. A clip
// is keyed by its resource path. Operations returning a truth value return
// true when they did what was asked.
class IAudioService : public virtual IService {
 public:
  using AudioGroups = std::map<std::string, std::vector<std::string>>;

  // Loads each key's clip; a key with no sound resource is skipped. Fails
  // (std::invalid_argument) for a key already registered. `groups` (or none)
  // replaces every known group.
  virtual void RegisterAudios(const std::vector<std::string>& keys, const AudioGroups* groups) = 0;
  virtual bool PlayMusic(const std::string& key, float volume) = 0;
  // A temporary global mute: true pauses the music, false resumes it.
  virtual bool Disable(bool flag) = 0;
  virtual bool StopMusic() = 0;
  virtual bool PauseMusic() = 0;
  virtual bool UnPauseMusic() = 0;
  virtual bool EnableMusic(bool flag) = 0;
  virtual bool IsMusicEnabled() = 0;
  virtual bool PlayEffect(const std::string& key, float volume, float pitch) = 0;
  virtual bool PlayRandomEffectFromGroup(const std::string& groupKey, float volume, float pitch) = 0;
  // An index outside the group fails with std::out_of_range.
  virtual bool PlayEffectFromGroup(const std::string& groupKey, int32_t index, float volume, float pitch) = 0;
  virtual bool PlayLoopEffect(const std::string& key, float volume, float pitch) = 0;
  virtual bool StopLoopEffect(const std::string& key, float volume, float pitch) = 0;
  virtual bool EnableEffects(bool flag) = 0;
  virtual bool IsEffectsEnabled() = 0;
};
