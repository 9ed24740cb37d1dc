/*
 * Drives the loading screen: progress and text come in through setters that notify bound views,
 * and the fill bar is also moved directly. Initialize writes the version text and waits for the
 * application services, whose start adds the user id. Close ends the screen by running the FadeOut
 * routine, which lowers alpha_ until the object is deactivated.
 */
#include "screens/splash/SplashScreenViewModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/services/AppServices.h"
#include "framework/settings/CoreSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"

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

// Current and Max may arrive in either order, so each setter redraws the bar with whatever the
// other holds at that moment.
void SplashScreenViewModel::Current(double value) {
  current_ = value;
  OnPropertyChanged("Current");
  ShowProgress();
}

void SplashScreenViewModel::Max(double value) {
  max_ = value;
  OnPropertyChanged("Max");
  ShowProgress();
}

void SplashScreenViewModel::ShowProgress() {
  engine::GameObject* fill = gameObject()->Find("ProgressBar/Fill");
  if (fill == nullptr) return;
  const float done = max_ > 0 ? static_cast<float>(std::clamp(current_ / max_, 0.0, 1.0)) : 0.0f;
  // Grows from the bar's left end.
  const engine::Vec3 scale = fill->localScale();
  fill->SetLocalScale({done, scale.y, scale.z});
  fill->SetLocalPosition({-(1 - done) * kBarHalfWidth, 0, 0});
}

// Replaces each picture's own alpha and leaves its colour alone; 0.5 becomes 128. alpha_ stays
// between 0 and 1, so the result fits the byte.
void SplashScreenViewModel::ShowAlpha() {
  std::vector<engine::SpriteRenderer*> pictures;
  gameObject()->GetComponentsInChildren(pictures, true);
  for (engine::SpriteRenderer* picture : pictures) picture->color.a = static_cast<uint8_t>(std::lround(alpha_ * 255));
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
  // Taken after the two waited frames, so they do not shorten the fade. An eighth of a second
  // later alpha_ is 0.75.
  const double start = engine::GetTime().time;
  while (alpha_ > 0) {
    // A long frame can pass the half second; the lower bound then gives exactly 0, which ends the
    // loop.
    alpha_ = static_cast<float>(std::max(0.0, 1.0 - (engine::GetTime().time - start) / 0.5));
    OnPropertyChanged("Alpha");
    ShowAlpha();
    // No wait after the last step, so the screen is deactivated in the same frame in which it
    // becomes transparent.
    if (alpha_ > 0) co_await engine::NextFrame{};
  }
  gameObject()->SetActive(false);
}

// Without settings the build reads "-1", as in "1.2 (-1)".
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
  // A repeated Initialize refreshes the text but must not subscribe twice, since Destroy removes
  // the handler once.
  if (!subscribed_) {
    AppServices::OnInitialized += {this, &SplashScreenViewModel::OnAppServicesInitialized};
    subscribed_ = true;
  }
}

// The destructor calls this again; the flag makes that call do nothing. The handler has to go
// before the object does, because the static event holds a pointer to it.
void SplashScreenViewModel::Destroy() {
  if (!subscribed_) return;
  AppServices::OnInitialized -= {this, &SplashScreenViewModel::OnAppServicesInitialized};
  subscribed_ = false;
}

void SplashScreenViewModel::OnAppServicesInitialized() {
  try {
    // Rebuilds the whole text rather than appending, so a repeated event does not add another
    // line. If building it throws, info_ keeps the earlier text.
    info_ = VersionText() + "\n" + (userId ? userId() : std::string());
    OnPropertyChanged("Info");
  } catch (const std::exception&) {
  }
}
