#pragma once

#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"
#include "ui/animation/AnimatedToggle.h"

namespace engine {
class GameObject;
}

// The switches both settings screens offer. Each shows the setting where it
// is stored and changes it when tapped; a screen without one of them leaves
// it null.
class SettingsSwitches {
 public:
  // The screens' editor fields, under these names.
  struct Toggles {
    engine::Ref<AnimatedToggle> soundEffectsToggle;
    engine::Ref<AnimatedToggle> musicToggle;
    engine::Ref<AnimatedToggle> notificationToggle;
    engine::Ref<AnimatedToggle> hapticToggle;
    engine::Ref<AnimatedToggle> confirmationToggle;
    engine::Ref<AnimatedToggle> performanceModeToggle;

    static const engine::FieldTable<Toggles>& Fields();
  };

  SettingsSwitches() = default;
  SettingsSwitches(const SettingsSwitches&) = delete;
  SettingsSwitches& operator=(const SettingsSwitches&) = delete;
  ~SettingsSwitches() { Detach(); }

  // Sets each switch from its setting without raising; the game offers no
  // haptics, so that switch is off and its container hidden.
  static void ShowStored(const Toggles& toggles, engine::GameObject* hapticContainer);

  // Listens to the switches' taps, once: attaching again first lets go of
  // the switches attached before.
  void Attach(const Toggles& toggles);
  // Lets go of the attached switches that still exist.
  void Detach();
  bool IsAttached() const { return attached_; }

  void OnSoundsEffect(bool on);
  void OnMusic(bool on);
  void OnNotification(bool on);
  void OnHaptic(bool) {}
  // Flips the flag whatever the switch shows: the two start equal.
  void OnConfirmation(bool);
  void OnPerformanceMode(bool on);

 private:
  void Each(bool add);

  Toggles toggles_;
  bool attached_ = false;
};
