#pragma once

#include <set>
#include <string>

#include "app/audio/IAudioService.h"
#include "app/services/AbstractService.h"

class ICorePersistenceService;

// The sound player. It keeps the switches (persisted), the registered clip
// keys and groups and the pause and mute state; the engine has no audio
// channels yet, so the play operations play nothing and return false.
class AudioService final : public AbstractService, public IAudioService {
 public:
  static constexpr const char* PERSISTENCY__MUSIC_ENABLED = "is_music_enabled";
  static constexpr const char* PERSISTENCY__EFFECTS_ENABLED = "is_effects_enabled";

  explicit AudioService(ICorePersistenceService* corePersistence);

  void OnInit() override;
  void OnDestroy() override;

  void RegisterAudios(const std::vector<std::string>& keys, const AudioGroups* groups) override;
  bool PlayMusic(const std::string&, float) override { return false; }
  bool Disable(bool flag) override;
  bool StopMusic() override { return true; }
  bool PauseMusic() override;
  bool UnPauseMusic() override;
  bool EnableMusic(bool flag) override;
  bool IsMusicEnabled() override { return isMusicEnabled; }
  bool PlayEffect(const std::string&, float, float) override { return false; }
  bool PlayRandomEffectFromGroup(const std::string&, float, float) override { return false; }
  bool PlayEffectFromGroup(const std::string&, int32_t, float, float) override { return false; }
  bool PlayLoopEffect(const std::string&, float, float) override { return false; }
  bool StopLoopEffect(const std::string&, float, float) override { return true; }
  bool EnableEffects(bool flag) override;
  bool IsEffectsEnabled() override { return isEffectsEnabled; }

  bool IsRegistered(const std::string& key) const { return audioClips.contains(key); }
  const AudioGroups& Groups() const { return audioGroups; }
  bool IsDisabled() const { return isDisabled; }
  bool IsPaused() const { return isPaused; }

 private:
  std::set<std::string> audioClips;
  AudioGroups audioGroups;
  bool isMusicEnabled = true;
  bool isEffectsEnabled = true;
  bool isDisabled = false;
  bool isPaused = false;
  ICorePersistenceService* corePersistence;
};
