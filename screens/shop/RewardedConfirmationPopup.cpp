/*
 * Asks before a rewarded advert: the description is translated whenever properties are set, and
 * Watch closes the popup and then runs the callback they carry.
 */
#include "screens/shop/RewardedConfirmationPopup.h"

#include <functional>

#include "ui/utils/UIHelper.h"

template class UIFrame<RewardedConfirmationPopupProperties>;
template class UIPopup<RewardedConfirmationPopupProperties>;

const engine::FieldTable<RewardedConfirmationPopup>& RewardedConfirmationPopup::Fields() {
  using T = RewardedConfirmationPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<RewardedConfirmationPopupProperties>::Fields())
                                                 .Property<const std::string&>("Description", &T::Description)
                                                 .Method("Watch", &T::Watch);
  return table;
}

void RewardedConfirmationPopup::OnPropertiesSet() {
  // Missing properties are treated as an empty description, so text from an earlier showing does
  // not linger.
  description_ = UIHelper::Translate(properties ? properties->description : std::string());
  OnPropertyChanged("Description");
}

void RewardedConfirmationPopup::Watch() {
  // Kept before the close, which may show the popup again with other properties.
  const std::function<void()> play = properties ? properties->onPlay : nullptr;
  Close();
  // An empty callback is skipped, since calling an empty std::function throws; Watch then merely
  // closes the popup.
  if (play) play();
}
