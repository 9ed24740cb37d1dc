/*
 * Asks the player to confirm a purchase, showing the cost, amount and rewards given in the
 * properties. The cost is either fixed or supplied by a callback that Update polls, and a polled
 * price of zero closes the popup. Update and Purchase share closed_, so one showing ends by
 * purchase or by expiry, not both; OnBeforeAppear clears it for the next. The toggle edits the
 * setting in the player's statistics that turns confirmations off.
 */
#include "screens/shop/ShopConfirmationPopup.h"

#include <functional>
#include <utility>

#include "ecs/Contexts.h"
#include "framework/utils/lists/ListController.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/Concat.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "ui/utils/UIHelper.h"

template class UIFrame<ShopConfirmationPopupProperties>;
template class UIPopup<ShopConfirmationPopupProperties>;

namespace {

// Without a statistics record, confirmations count as enabled.
bool ConfirmationsDisabled() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  return meta.hasStats() && meta.stats().data.disableConfirmationPopup;
}

}  // namespace

const engine::FieldTable<ShopConfirmationPopup>& ShopConfirmationPopup::Fields() {
  using T = ShopConfirmationPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<ShopConfirmationPopupProperties>::Fields())
                                                 .Field("toggle", &T::toggle)
                                                 .Field("rewardList", &T::rewardList)
                                                 .Property<const std::string&>("Cost", &T::Cost)
                                                 .Property("HasSprite", &T::HasSprite)
                                                 .Property("HasDescription", &T::HasDescription)
                                                 .Property<const std::string&>("Amount", &T::Amount)
                                                 .Method("Purchase", &T::Purchase)
                                                 .Method("ToggleDisable", &T::ToggleDisable);
  return table;
}

void ShopConfirmationPopup::OnPropertiesSet() {
  // Stands in for missing properties, so the labels are reset to blanks instead of keeping the
  // previous purchase's values.
  const ShopConfirmationPopupProperties empty;
  const ShopConfirmationPopupProperties& p = properties ? *properties : empty;
  // A price callback takes precedence over the fixed currency and amount.
  ShowCost(p.dynamicCost ? p.dynamicCost() : std::make_pair(p.costCurrency, p.costAmount));
  hasSprite_ = p.sprite != nullptr;
  hasDescription_ = !p.description.empty();
  OnPropertyChanged("HasSprite");
  OnPropertyChanged("HasDescription");
  // An amount of 3 shows as "x3" and 1 as "x1"; zero or less leaves the label empty.
  amount_ = p.amount < 1 ? std::string() : engine::Concat("x", std::to_string(p.amount));
  OnPropertyChanged("Amount");
  // Shown as stored: flipping it here would count as the player's tap.
  if (ui::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(ConfirmationsDisabled());
  ShowRewards();
}

// Without this reset, a popup shown again after a purchase would ignore both its price callback
// and its buy button.
void ShopConfirmationPopup::OnBeforeAppear() { closed_ = false; }

void ShopConfirmationPopup::OnAfterDisappear() { ClearRewards(); }

void ShopConfirmationPopup::Update() {
  // Fixed prices need no polling, and after closing has begun the callback is no longer asked.
  if (closed_ || !properties || !properties->dynamicCost) return;
  const std::pair<std::string, double> price = properties->dynamicCost();
  if (price.second != 0) {
    ShowCost(price);
    return;
  }
  // Nothing is left to buy (the wait it would skip is over): close unbought.
  closed_ = true;
  Close();
}

void ShopConfirmationPopup::Purchase() {
  // Once only: a second tap while the popup fades out buys nothing more.
  if (closed_) return;
  closed_ = true;
  // Kept before it runs, as a purchase may show this popup again.
  const std::function<void()> purchase = properties ? properties->purchase : nullptr;
  // The purchase runs before the popup closes. With no callback, the button just closes it.
  if (purchase) purchase();
  Close();
}

void ShopConfirmationPopup::ToggleDisable() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (meta.hasStats()) {
    // A copy is edited and handed back through ReplaceStats, so the change goes through the
    // context as a replacement of the component, not as a silent write in place.
    StatsData stats = meta.stats().data;
    stats.disableConfirmationPopup = !stats.disableConfirmationPopup;
    meta.ReplaceStats(std::move(stats));
  }
  // The toggle is set from the stored value, not from the tap, so without a statistics record it
  // falls back to off. Setting it without notifying keeps this from counting as another tap.
  if (ui::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(ConfirmationsDisabled());
}

void ShopConfirmationPopup::ShowCost(const std::pair<std::string, double>& price) {
  cost_ = UIHelper::FormatCurrency(price.first, price.second);
  OnPropertyChanged("Cost");
}

void ShopConfirmationPopup::ShowRewards() {
  // Clearing first keeps a second set of properties from adding its rewards after the old ones.
  ClearRewards();
  ListController* list = rewardList.get();
  if (list == nullptr) return;
  // Without rewards the row takes no room in the column.
  list->gameObject()->SetActive(properties && !properties->rewards.empty());
  if (!properties) return;
  for (const auto& reward : properties->rewards) {
    ListController::ListElementHandle& handle = list->AddElement();
    engine::GameObject* cell = handle.SceneObject();
    // An element without a scene object is skipped, and the remaining rewards are still shown.
    if (cell == nullptr) continue;
    cell->SetActive(true);
    if (auto* model = cell->GetComponent<RewardViewModel>()) {
      // A price to confirm, not a payout: the amount shows at once.
      model->animateText = false;
      model->Initialize(reward);
      // Pairs with Initialize: when the list drops the element, its view model is torn down. The
      // object and its component are looked up again then, as either may be missing by that time.
      handle.OnDestroy([](engine::GameObject* go) {
        if (auto* removed = go != nullptr ? go->GetComponent<RewardViewModel>() : nullptr) removed->Destroy();
      });
    }
  }
}

// Runs before each refill and after the popup disappears, so reward cells are not kept while it is
// hidden.
void ShopConfirmationPopup::ClearRewards() {
  if (ListController* list = rewardList.get()) list->ClearList();
}
