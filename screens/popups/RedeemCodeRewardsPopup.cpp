/*
 * Shows a list of ranked rewards and, as the popup closes, sends each one flying to its counter.
 * The reward models are built from `properties` before the popup appears and stay owned by
 * `rewards_`, while the list sees them as plain pointers through the "Rewards" property. Closing
 * needs both the models and the cells, so they are dropped only after the popup has disappeared.
 */
#include "screens/popups/RedeemCodeRewardsPopup.h"

#include "framework/utils/lists/ListController.h"
#include "platform/engine/GameObject.h"
#include "screens/popups/SurveyPopup.h"
#include "ui/rewards/RewardViewModel.h"

template class UIFrame<RedeemCodeRewardsPopupProperties>;
template class UIPopup<RedeemCodeRewardsPopupProperties>;

const engine::FieldTable<RedeemCodeRewardsPopupProperties>& RedeemCodeRewardsPopupProperties::Fields() {
  using T = RedeemCodeRewardsPopupProperties;
  // Built once, on the first call; the lambda lets the table be filled before it becomes const.
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("RewardData");
    return t;
  }();
  return table;
}

const engine::FieldTable<RedeemCodeRewardsPopup>& RedeemCodeRewardsPopup::Fields() {
  using T = RedeemCodeRewardsPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<RedeemCodeRewardsPopupProperties>::Fields())
                                                 .Field("listController", &T::listController)
                                                 .Property("Rewards", &T::Rewards)
                                                 .Method("OnClose", &T::OnClose);
  return table;
}

// The pointers are borrowed from `rewards_` and dangle once it is cleared or refilled, so a caller
// must not keep them.
std::vector<engine::Object*> RedeemCodeRewardsPopup::Rewards() const {
  std::vector<engine::Object*> out;
  out.reserve(rewards_.size());
  for (const auto& reward : rewards_) out.push_back(reward.get());
  return out;
}

std::vector<std::string> RedeemCodeRewardsPopup::RewardIds() const {
  std::vector<std::string> ids;
  for (const auto& reward : rewards_) ids.push_back(reward->reward.first);
  return ids;
}

// Without properties the list ends up empty, and the change is still announced so that old rewards
// do not stay bound.
void RedeemCodeRewardsPopup::UpdateRewards() {
  rewards_.clear();
  if (properties) rewards_ = SurveyPopup::RankedRewards(properties->RewardData);
  OnPropertyChanged("Rewards");
}

void RedeemCodeRewardsPopup::OnBeforeAppear() { UpdateRewards(); }

void RedeemCodeRewardsPopup::OnBeforeDisappear() {
  ListController* list = listController.get();
  const engine::Vec3 origin =
      list != nullptr && list->gameObject() != nullptr ? list->gameObject()->position() : gameObject()->position();
  // A cell scrolled out of the list has no object: its rewards fly from the list.
  for (size_t i = 0; i < rewards_.size(); ++i) {
    // Cell i is taken to show `rewards_[i]`, so the list must keep the order of `rewards_`. The
    // length check covers a list with fewer elements than rewards.
    engine::GameObject* cell = list != nullptr && i < list->Length() ? list->Item(i).SceneObject() : nullptr;
    RewardViewModel* model = cell != nullptr ? cell->GetComponent<RewardViewModel>() : nullptr;
    // One branch at most runs for a reward, so its flights are released either by its cell or from
    // the list's position, not by both.
    if (model != nullptr)
      model->Collect();
    else if (rewards_[i]->reward.second)
      RewardViewModel::ReleaseFlights(*rewards_[i]->reward.second, origin);
  }
}

void RedeemCodeRewardsPopup::OnAfterDisappear() {
  rewards_.clear();
  if (ListController* list = listController.get()) list->ClearList();
}
