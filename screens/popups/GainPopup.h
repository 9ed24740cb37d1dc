#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Concat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/tween/TweenManager.h"
#include "ui/frames/UIPopup.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/tooltips/ShowGenericTooltip.h"
#include "ui/utils/NumberExtensions.h"

// What the windfall popups share beside their frame: the extra's rising
// text, the count-up of the shown total, and the goods' flight home.
namespace GainPopupEffects {

// The total a count-up shows for a tweened value: halves go to the even
// integer, so 2.5 shows 2 and 3.5 shows 4.
double CountUpValue(float value);
// The orange "+extra" text rising from the anchor.
void ShowExtra(const engine::GameObject& anchor, const std::string& text);
// Flies each material from a viewport point to the warehouse button, one
// after another, each arrival with its sound.
engine::Routine CollectAnimation(std::vector<RewardViewModel::Reward> materials, engine::Vec3 start);
// Runs that animation from the popup's place on the engine-loop bridge,
// which keeps it going while the popup closes.
void StartCollectAnimation(std::vector<RewardViewModel::Reward> materials, const engine::GameObject& popup);

}  // namespace GainPopupEffects

// A popup that shows a windfall and adds an extra for a rewarded advert:
// the bound `Amount` and `RewardedWatched`, on which the template hides the
// advert button, since a second advert would pay the extra again.
template <class T>
class GainPopup : public UIPopup<T> {
  ENGINE_REFLECT(GainPopup)
  static constexpr float kCountUpSeconds = 0.3f;

  // Where the extra's text rises from; the popup itself when unset.
  engine::Ref<engine::GameObject> textContainer;

  const std::string& Amount() const { return amount_; }
  bool RewardedWatched() const { return rewardedWatched_; }
  // The total before the advert's extra.
  double CurrentAmount() const { return currentAmount_; }

  // What the advert button runs once its advert was watched.
  virtual void RewardedVideo() = 0;

 protected:
  virtual std::string FormatAmount(double amount) const { return NumberExtensions::FormatNumber(amount, "0.##"); }

  void ShowAmount(double amount) {
    amount_ = FormatAmount(amount);
    this->OnPropertyChanged("Amount");
  }
  // Starts a showing at `amount`, the advert not yet watched.
  void Begin(double amount) {
    currentAmount_ = amount;
    ShowAmount(amount);
    SetRewardedWatched(false);
  }
  void SetRewardedWatched(bool watched) {
    rewardedWatched_ = watched;
    this->OnPropertyChanged("RewardedWatched");
  }
  // The extra's "+" text, then the shown total counting up from the current
  // amount to the current amount plus `extra`.
  void AnnounceExtra(double extra) {
    const engine::GameObject* anchor = textContainer ? textContainer.get() : this->gameObject();
    GainPopupEffects::ShowExtra(*anchor, engine::Concat("+", FormatAmount(extra)));
    engine::Ref<GainPopup> self(this);
    tween::Value(static_cast<float>(currentAmount_), static_cast<float>(currentAmount_ + extra), kCountUpSeconds,
                 [self](float value) {
                   if (self) self->ShowAmount(GainPopupEffects::CountUpValue(value));
                 })
        .SetLink(this->gameObject());
  }
  // The popup's place as a viewport point, where the goods fly from.
  engine::Vec3 ViewportPosition() const { return ShowGenericTooltip::ViewportPoint(*this->gameObject()); }

  double currentAmount_ = 0;

 private:
  std::string amount_;
  bool rewardedWatched_ = false;
};

template <class T>
const engine::FieldTable<GainPopup<T>>& GainPopup<T>::Fields() {
  using P = GainPopup<T>;
  static const engine::FieldTable<P> table = engine::FieldTable<P>()
                                                 .Inherit(UIPopup<T>::Fields())
                                                 .Field("textContainer", &P::textContainer)
                                                 .template Property<const std::string&>("Amount", &P::Amount)
                                                 .Property("RewardedWatched", &P::RewardedWatched)
                                                 .Method("RewardedVideo", &P::RewardedVideo);
  return table;
}
