/*
 * Shows a translated description and runs the opener's play callback once the player agrees to
 * watch. The text is resolved when the properties are set and then read through the "Description"
 * property.
 */
#include "screens/popups/RewardedConfirmationPopup.h"

#include <functional>

#include "framework/services/GameServices.h"
#include "ui/localization/ILocalizationService.h"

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
  const std::string term = properties ? properties->description : std::string();
  std::string translation;
  ILocalizationService* localization = GameServices::IsInitialized() ? GameServices::Localization() : nullptr;
  // Without a localization service, or without a translation for the term, the term itself is
  // shown, so plain text works as a description too. Missing properties give an empty text.
  description_ = localization && localization->TryGetTranslation(term, translation) ? translation : term;
  OnPropertyChanged("Description");
}

void RewardedConfirmationPopup::Watch() {
  // Kept before the close, which may show the popup again with other properties.
  const std::function<void()> play = properties ? properties->onPlay : nullptr;
  Close();
  // Runs after Close and from the local copy, so it does not depend on what `properties` holds by
  // then.
  if (play) play();
}
