#include "screens/splash/SplashScreenViewModel.h"

#include <algorithm>

#include "framework/services/AppServices.h"
#include "framework/settings/CoreSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

const engine::FieldTable<SplashScreenViewModel>& SplashScreenViewModel::Fields() {
  using T = SplashScreenViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<double>("Current", &T::Current)
                                                 .Property<double>("Max", &T::Max)
                                                 .Property<const std::string&>("Desc", &T::Desc)
                                                 .Property<const std::string&>("Info", &T::Info)
                                                 .Property("Alpha", &T::alpha);
  return table;
}

void SplashScreenViewModel::Current(double value) {
  current_ = value;
  OnPropertyChanged("Current");
}

void SplashScreenViewModel::Max(double value) {
  max_ = value;
  OnPropertyChanged("Max");
}

void SplashScreenViewModel::Desc(const std::string& value) {
  desc_ = value;
  OnPropertyChanged("Desc");
}

void SplashScreenViewModel::Close() {
  if (engine::GameObject* bar = gameObject()->Find("ProgressBar")) bar->SetActive(false);
  StartRoutine(FadeOut());
}

engine::Routine SplashScreenViewModel::FadeOut() {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  const double start = engine::GetTime().time;
  while (alpha_ > 0) {
    alpha_ = static_cast<float>(std::max(0.0, 1.0 - (engine::GetTime().time - start) / 0.5));
    OnPropertyChanged("Alpha");
    if (alpha_ > 0) co_await engine::NextFrame{};
  }
  gameObject()->SetActive(false);
}

std::string SplashScreenViewModel::VersionText() const {
  const CoreSettings* settings = CoreSettings::Instance();
  const std::string build = settings ? settings->buildNumber : "-1";
  return gameObject()->engine().application().version + " (" + build + ")";
}

void SplashScreenViewModel::Initialize(const BindingValue&) {
  // Nothing of this text is worth stopping the loading screen for.
  try {
    info_ = VersionText();
    OnPropertyChanged("Info");
  } catch (const std::exception&) {
  }
  if (!subscribed_) {
    AppServices::OnInitialized += {this, &SplashScreenViewModel::OnAppServicesInitialized};
    subscribed_ = true;
  }
}

void SplashScreenViewModel::Destroy() {
  if (!subscribed_) return;
  AppServices::OnInitialized -= {this, &SplashScreenViewModel::OnAppServicesInitialized};
  subscribed_ = false;
}

void SplashScreenViewModel::OnAppServicesInitialized() {
  try {
    info_ = VersionText() + "\n" + (userId ? userId() : std::string());
    OnPropertyChanged("Info");
  } catch (const std::exception&) {
  }
}
