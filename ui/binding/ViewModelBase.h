#pragma once

#include <cstdint>

#include "ui/binding/AViewModel.h"
#include "ui/binding/BindingValue.h"

enum class ViewModelInitializationMode : int32_t { None = 0, Visible = 1 };
const engine::EnumInfo& ViewModelInitializationModeNames();

// The base of the game's view models. A Visible one prepares itself each
// time its element is enabled and lets go when it is disabled; a None one is
// prepared only by its owner (a nested or list binder, a grid cell, feature
// code with a data record).
class ViewModelBase : public AViewModel {
  ENGINE_REFLECT(ViewModelBase)
  ViewModelInitializationMode initializationMode = ViewModelInitializationMode::Visible;

  // Reads its data from `arg` (absent for none), registers its listeners,
  // fills and announces its properties. Nothing in the base.
  virtual void Initialize(const BindingValue& arg);
  // Releases what Initialize took; must allow a later Initialize.
  virtual void Destroy();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
