#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/EngineExtension.h"
#include "platform/engine/Object.h"
#include "ui/binding/ViewModelBase.h"

namespace ui {
class Image;
}
class AnimatedToggle;
class UIAnimatedProgressBar;

// Opens the UI scene beside its own and sets the kit's moving parts going on
// the first frame, so they can be looked at without playing to them: coins
// flying from the centre to their counter, a rising text, a bar (fed through
// its binder from this view model), a switch turned on. Previews in the
// scene show the records of `configuration`, loaded before they wake.
class UIKitPreview final : public ViewModelBase, public engine::IUnseen {
  ENGINE_REFLECT(UIKitPreview)
  std::string uiScene = "UI";
  // Seeds the shared draws (the coins' delays and paths) so the kit's
  // picture repeats; below 0 the run's own draws stay.
  int32_t seed = -1;
  std::vector<std::string> basePanels;
  // Data files loaded as they are, then extra records in the same form.
  std::vector<std::string> dataFiles;
  std::string configuration;
  std::string currency = "gold";
  double currencyAmount = 5;
  std::string floatingText = "+3";
  engine::Vec3 floatingTextViewportPosition{0.5f, 0.62f, 0};
  std::vector<float> limits;
  float barValue = 0;
  engine::Ref<ui::Image> barFill;
  engine::Ref<AnimatedToggle> toggle;
  bool toggleOn = true;

  bool isShown() const { return shown_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void LoadConfiguration();
  void Show();
  void Fill(float value, float length, float fraction);

  bool shown_ = false;
};
