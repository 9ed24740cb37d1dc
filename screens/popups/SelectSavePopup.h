#pragma once

#include <cstdint>
#include <string>

#include "ui/frames/UIPopup.h"
#include "ui/popups/SelectSavePopupProperties.h"

// Compiled once, in SelectSavePopup.cpp.
extern template class UIFrame<SelectSavePopupProperties>;
extern template class UIPopup<SelectSavePopupProperties>;

// Sets the progress on this device against the cloud copy and keeps the one
// the player picks; keeping the device's deletes the cloud copy, so that
// choice asks once more.
class SelectSavePopup final : public UIPopup<SelectSavePopupProperties> {
  ENGINE_REFLECT(SelectSavePopup)
  using SaveSource = ::SaveSource;

  SaveSource SelectedSource = SaveSource::Cloud;
  int32_t LocalPlayerLevel = 1;
  std::string LocalSaveDateFormatted;
  std::string CloudSaveDateFormatted;

  // The cloud copy's level as shown: "?" when the copy has none to read.
  std::string CloudPlayerLevelText() const;

  void SelectLocal();
  void SelectCloud();
  void ConfirmSelection();

  // "yyyy-MM-dd" of a universal moment in the device's local time.
  static std::string FormatLocalDate(DateTime utc);

  void Update() override;
  // The choice stays until it is answered: the run's uploads wait for it.
  bool Back() override { return true; }

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;

 private:
  void Select(SaveSource source);
  void Choose(SaveSource source);
  static void SetOverlaysVisible(bool visible);

  bool updatedPlayerLevel = false;
  bool answered = false;
};

const engine::EnumInfo& SaveSourceNames();
