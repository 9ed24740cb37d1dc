/*
 * Runs the question of which save to keep, this device's or the cloud's. Each showing resets the
 * choice to the cloud copy, formats both dates and hides the tutorial and input blocker overlays;
 * Update then fills in the device's level once the meta context has one. Taps only move
 * SelectedSource, and nothing is decided until ConfirmSelection. The cloud choice goes straight to
 * Choose, the local one passes through a second question first. Choose reports the answer through
 * the properties' onSelected callback and closes the popup, and the overlays come back after it
 * has disappeared.
 */
#include "screens/popups/SelectSavePopup.h"

#include <vector>

#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "save/SaveService.h"
#include "save/database/DatabaseDate.h"
#include "ui/overlays/InputBlockerUIModule.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIManager.h"
#include "ui/utils/UIHelper.h"

// The header declares these instantiations extern, so the definitions have to be emitted here;
// without them the link would fail.
template class UIFrame<SelectSavePopupProperties>;
template class UIPopup<SelectSavePopupProperties>;

// Pairs the names with the numbers of the enum for the field table below, so renumbering
// SaveSource means changing them here too.
const engine::EnumInfo& SaveSourceNames() {
  static const engine::EnumInfo info{"SaveSource", {{"Local", 0}, {"Cloud", 1}}};
  return info;
}

const engine::FieldTable<SelectSavePopup>& SelectSavePopup::Fields() {
  using T = SelectSavePopup;
  // OnPropertyChanged is raised with these same strings, so a renamed entry needs its raise calls
  // renamed with it.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<SelectSavePopupProperties>::Fields())
                                                 .Field("SelectedSource", &T::SelectedSource, &SaveSourceNames())
                                                 .Field("LocalPlayerLevel", &T::LocalPlayerLevel)
                                                 .Field("LocalSaveDateFormatted", &T::LocalSaveDateFormatted)
                                                 .Field("CloudSaveDateFormatted", &T::CloudSaveDateFormatted)
                                                 .Property("CloudPlayerLevelText", &T::CloudPlayerLevelText)
                                                 .Method("SelectLocal", &T::SelectLocal)
                                                 .Method("SelectCloud", &T::SelectCloud)
                                                 .Method("ConfirmSelection", &T::ConfirmSelection);
  return table;
}

std::string SelectSavePopup::FormatLocalDate(DateTime utc) {
  DateTime local = DatabaseDate::LocalFromUniversal(utc).time;
  // The minimum date stands for "not known"; west of Greenwich it would fall before the calendar.
  if (local.ticks < 0) local = DateTime{};
  // The first ten characters of the ISO text are the date, so "2024-03-05T18:20:00" gives
  // "2024-03-05".
  return local.ToIsoString().substr(0, 10);
}

std::string SelectSavePopup::CloudPlayerLevelText() const {
  // A negative level means the copy has none to read, while 0 is a real value and shows as "0".
  if (!properties || properties->cloudPlayerLevel < 0) return "?";
  return std::to_string(properties->cloudPlayerLevel);
}

// Each overlay is reached only if its owner is up, so the call does nothing for one that is
// absent.
void SelectSavePopup::SetOverlaysVisible(bool visible) {
  if (GameServices::IsInitialized())
    if (TutorialService* tutorial = GameServices::Tutorial()) tutorial->SetTutorialVisibility(visible);
  if (UIManager::IsInitialized())
    if (auto* blocker = UIManager::GetModule<InputBlockerUIModule>()) blocker->SetVisibility(visible);
}

void SelectSavePopup::OnBeforeAppear() {
  Select(SaveSource::Cloud);
  // A placeholder until Update finds the real level, so a reused popup does not open with the
  // previous showing's number.
  LocalPlayerLevel = 1;
  OnPropertyChanged("LocalPlayerLevel");
  std::optional<MetaSaveData> meta;
  if (GameServices::IsInitialized())
    if (SaveService* save = GameServices::Save()) meta = save->LoadOrSetAside<MetaSaveData>(SaveService::kMetaKey);
  // A run that has not written its record yet has no date to show.
  LocalSaveDateFormatted = meta ? FormatLocalDate(meta->date) : std::string("-");
  CloudSaveDateFormatted = FormatLocalDate(properties ? properties->cloudSaveDate : DateTime{});
  OnPropertyChanged("LocalSaveDateFormatted");
  OnPropertyChanged("CloudSaveDateFormatted");
  OnPropertyChanged("CloudPlayerLevelText");
  // Clearing both flags rearms the popup: Update reads the level again and Choose accepts one new
  // answer.
  updatedPlayerLevel = false;
  answered = false;
  SetOverlaysVisible(false);
}

void SelectSavePopup::OnAfterDisappear() { SetOverlaysVisible(true); }

// Polls because the player level may not exist yet when the popup appears. Once read, the level
// stays fixed for the rest of this showing.
void SelectSavePopup::Update() {
  if (updatedPlayerLevel) return;
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (!meta.hasPlayerLevel()) return;
  LocalPlayerLevel = meta.playerLevel().currentLevel;
  OnPropertyChanged("LocalPlayerLevel");
  updatedPlayerLevel = true;
}

void SelectSavePopup::Select(SaveSource source) {
  SelectedSource = source;
  OnPropertyChanged("SelectedSource");
}

void SelectSavePopup::SelectLocal() { Select(SaveSource::Local); }

void SelectSavePopup::SelectCloud() { Select(SaveSource::Cloud); }

void SelectSavePopup::Choose(SaveSource source) {
  // One answer per showing: a second tap while it closes would download or remove twice.
  if (answered) return;
  // Set before the callback runs, so a call that comes back in from onSelected or Close is already
  // refused.
  answered = true;
  if (properties && properties->onSelected) properties->onSelected(source);
  Close();
}

void SelectSavePopup::ConfirmSelection() {
  // Copied by value into the question's handlers, so they answer for the source that was confirmed
  // even if SelectedSource changes meanwhile.
  const SaveSource chosen = SelectedSource;
  if (chosen == SaveSource::Cloud) return Choose(chosen);
  // Keeping the device's progress deletes the cloud copy: ask once more.
  // Either answer closes the question, or it would stay over the game.
  UIViews::Popup::Generic.Show([this, chosen](GenericPopupProperties& popup) {
    using Button = GenericPopupProperties::ButtonData;
    popup.priority = UIPopupPriority::Top;
    popup.title = UIHelper::Translate("UI/cloud_save/attention");
    popup.text = UIHelper::Translate("UI/cloud_save/about_to_delete_cloud");
    // Only "yes" carries a handler. "No" leaves `answered` false, so the player returns to this
    // popup and can still pick either save.
    popup.buttons =
        std::vector<Button>{Button{UIHelper::Translate("UI/cloud_save/yes"), Button::ButtonColor::Red,
                                   [this, chosen] { Choose(chosen); }, true},
                            Button{UIHelper::Translate("UI/cloud_save/no"), Button::ButtonColor::Green, nullptr, true}};
  });
}
