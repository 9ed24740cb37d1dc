#pragma once

#include <functional>
#include <string>

#include "platform/engine/EngineExtension.h"
#include "platform/engine/Routine.h"
#include "ui/binding/ViewModelBase.h"

// The loading screen's progress bar, loading text and fade-out. Bound views
// hear each change by property name; the bar's "ProgressBar/Fill" follows
// the progress and every picture under the screen fades with it.
class SplashScreenViewModel final : public ViewModelBase, public engine::IUnseen {
  ENGINE_REFLECT(SplashScreenViewModel)
  // The fill's half width in the bar's own units (its picture at scale 1).
  static constexpr float kBarHalfWidth = 0.32f;
  double Current() const { return current_; }
  void Current(double value);
  double Max() const { return max_; }
  void Max(double value);
  const std::string& Desc() const { return desc_; }
  void Desc(const std::string& value);
  float alpha() const { return alpha_; }
  // "version (build)", and once the application services are up, the user
  // id on a second line.
  const std::string& Info() const { return info_; }

  // Where the user id comes from; the start-up wires it.
  std::function<std::string()> userId;

  ~SplashScreenViewModel() override { Destroy(); }
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  // Hides the progress bar, then after two frames fades out over half a
  // second of game time and deactivates the screen.
  void Close();

 private:
  engine::Routine FadeOut();
  void ShowProgress();
  void ShowAlpha();
  void OnAppServicesInitialized();
  std::string VersionText() const;

  double current_ = 0;
  double max_ = 0;
  std::string desc_;
  float alpha_ = 1;
  std::string info_;
  bool subscribed_ = false;
};
