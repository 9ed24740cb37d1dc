#include "app/audio/AudioService.h"

#include <stdexcept>

#include "framework/utils/Dbg.h"
#include "save/persistence/ICorePersistenceService.h"

AudioService::AudioService(ICorePersistenceService* persistence) : corePersistence(persistence) {}

void AudioService::OnInit() {
  Dbg::Log("Initialization of Audio Service");
  isMusicEnabled = corePersistence->Get(PERSISTENCY__MUSIC_ENABLED, true);
  isEffectsEnabled = corePersistence->Get(PERSISTENCY__EFFECTS_ENABLED, true);
  Status = ServiceStatus::INITIALIZED;
}

void AudioService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

void AudioService::RegisterAudios(const std::vector<std::string>& keys, const AudioGroups* groups) {
  for (const std::string& key : keys)
    if (!audioClips.insert(key).second)
      throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
  audioGroups = groups ? *groups : AudioGroups{};
}

bool AudioService::Disable(bool flag) {
  isDisabled = flag;
  return flag ? PauseMusic() : UnPauseMusic();
}

bool AudioService::PauseMusic() {
  isPaused = true;
  return true;
}

bool AudioService::UnPauseMusic() {
  isPaused = false;
  return true;
}

bool AudioService::EnableMusic(bool flag) {
  isMusicEnabled = flag;
  corePersistence->Set(PERSISTENCY__MUSIC_ENABLED, flag);
  return true;
}

bool AudioService::EnableEffects(bool flag) {
  isEffectsEnabled = flag;
  corePersistence->Set(PERSISTENCY__EFFECTS_ENABLED, flag);
  return true;
}
