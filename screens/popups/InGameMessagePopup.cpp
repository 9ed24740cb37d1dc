/*
 * Runs the claim button of a message popup: first the message's own callback, then the flights of
 * its rewards from the popup's position, then the close.
 */
#include "screens/popups/InGameMessagePopup.h"

#include "platform/engine/GameObject.h"

template class UIFrame<InGameMessagePopupProperties>;
template class UIPopup<InGameMessagePopupProperties>;

const engine::FieldTable<InGameMessagePopup>& InGameMessagePopup::Fields() {
  using T = InGameMessagePopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(UIPopup<InGameMessagePopupProperties>::Fields()).Method("Claim", &T::Claim);
  return table;
}

void InGameMessagePopup::Claim() {
  // Without properties there is nothing to hand out, yet the popup still closes.
  if (properties) {
    // The record is held here: onClose may show this popup again.
    const auto shown = properties;
    if (shown->onClose) shown->onClose();
    for (const RewardViewModel::Reward& reward : shown->rewards)
      if (reward.second) RewardViewModel::ReleaseFlights(*reward.second, gameObject()->position());
  }
  Close();
}
