#include "screens/splash/SplashScreenViewModel.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

const engine::FieldTable<SplashScreenViewModel>& SplashScreenViewModel::Fields() {
  using T = SplashScreenViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<double>("Current", &T::Current)
                                                 .Property<double>("Max", &T::Max)
                                                 .Property<const std::string&>("Desc", &T::Desc)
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
