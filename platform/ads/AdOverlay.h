#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace ui {
class Button;
class Text;
}  // namespace ui

namespace ads {

// A full-screen advert drawn above every canvas: the creative's label and a
// countdown. The close control appears once the creative's time is over; a
// rewarded creative also offers a skip, which forfeits the reward.
class AdOverlay final : public engine::Behaviour {
 public:
  struct Options {
    std::string label;
    std::string network;
    double duration = 0;
    bool rewarded = false;
    std::function<void()> onWatched;             // the time is over
    std::function<void()> onClicked;             // the creative was tapped
    std::function<void(bool watched)> onClosed;  // the advert is gone
  };
  // Builds the overlay under a root canvas of its own.
  static AdOverlay* Open(Options options);

  double remaining() const { return remaining_; }
  bool watched() const { return watched_; }
  bool closeShown() const;
  bool skipShown() const;
  // What the close, skip and creative controls do when tapped.
  void PressClose();
  void PressSkip();
  void PressCreative();

 protected:
  void Update() override;

 private:
  void Build();
  void ShowCountdown();
  void Finish(bool watched);

  Options options_;
  double remaining_ = 0;
  bool watched_ = false;
  bool closing_ = false;
  engine::Ref<ui::Text> countdown_;
  engine::Ref<ui::Button> close_;
  engine::Ref<ui::Button> skip_;
};

}  // namespace ads
