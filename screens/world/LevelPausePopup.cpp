/*
 * Mirrors the audio service's music and effects settings in two switches. The service holds the
 * real state: appearing copies it into the fields, and a toggle changes the service first, then
 * reads the result back and announces the property. With no service the switches show off and the
 * toggles do nothing.
 */
#include "screens/world/LevelPausePopup.h"

#include "framework/services/AppServices.h"
#include "framework/services/IAudioService.h"

namespace {

// A scene opened without the framework services leaves the switches off.
IAudioService* Audio() { return AppServices::GetLocator() ? AppServices::Audio() : nullptr; }

}  // namespace

// The strings must equal those passed to `OnPropertyChanged`, as nothing ties the two together at
// compile time.
const engine::FieldTable<LevelPausePopup>& LevelPausePopup::Fields() {
  using T = LevelPausePopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<>::Fields())
                                                 .Field("IsMusicEnabled", &T::IsMusicEnabled)
                                                 .Field("IsSoundEnabled", &T::IsSoundEnabled)
                                                 .Method("ToggleMusic", &T::ToggleMusic)
                                                 .Method("ToggleSounds", &T::ToggleSounds);
  return table;
}

void LevelPausePopup::OnBeforeAppear() {
  IAudioService* audio = Audio();
  IsMusicEnabled = audio && audio->IsMusicEnabled();
  IsSoundEnabled = audio && audio->IsEffectsEnabled();
  OnPropertyChanged("IsMusicEnabled");
  OnPropertyChanged("IsSoundEnabled");
}

void LevelPausePopup::ToggleMusic() {
  IAudioService* audio = Audio();
  if (!audio) return;
  // The new value comes from the service, not from the field, so a stale switch cannot flip it the
  // wrong way: music on becomes off even if the switch showed off.
  audio->EnableMusic(!audio->IsMusicEnabled());
  IsMusicEnabled = audio->IsMusicEnabled();
  OnPropertyChanged("IsMusicEnabled");
}

void LevelPausePopup::ToggleSounds() {
  IAudioService* audio = Audio();
  if (!audio) return;
  audio->EnableEffects(!audio->IsEffectsEnabled());
  IsSoundEnabled = audio->IsEffectsEnabled();
  OnPropertyChanged("IsSoundEnabled");
}
