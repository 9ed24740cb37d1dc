/*
 * Shows one dialogue asset in the dialogue popup and can press its next button on a timer. Awake
 * loads the data files before Start opens the UI scene, loads the asset and shows the popup.
 * Update acts only after that has worked, and looks the popup up afresh for each tap.
 */
#include "devtools/preview/StoryPreview.h"

#include "core/config/ConfigManager.h"
#include "game/map/chapters/DialoguePopupProperties.h"
#include "game/map/chapters/DialogueSO.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "screens/popups/DialoguePopup.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

const engine::FieldTable<StoryPreview>& StoryPreview::Fields() {
  using T = StoryPreview;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("uiScene", &T::uiScene)
                                                 .Field("dialogue", &T::dialogue)
                                                 .Field("dataFiles", &T::dataFiles)
                                                 .Field("advanceEverySeconds", &T::advanceEverySeconds);
  return table;
}

void StoryPreview::Awake() {
  for (const std::string& file : dataFiles)
    if (!ConfigManager::LoadJsonFile(file)) engine::Log::Error("The story preview cannot load the data file " + file);
}

void StoryPreview::Start() {
  // The scene is loaded only when no UI manager exists yet, so a UI that is already running is
  // used as it is.
  if (!UIManager::GetInstance() && !engine::Current().scenes().Load(uiScene, engine::LoadSceneMode::Additive)) {
    engine::Log::Error("The story preview cannot open the scene " + uiScene);
    return;
  }
  std::string error;
  DialogueSO* asset = DialogueSO::Load(dialogue, error);
  // The asset is checked before the popup is shown, so a dialogue that fails to load leaves a log
  // line with its reason and no popup.
  if (asset == nullptr) {
    engine::Log::Error("The story preview cannot play " + dialogue + ": " + error);
    return;
  }
  UIViews::Popup::Dialogue.Show([asset](DialoguePopupProperties& p) { p.dialogueAsset = asset; });
  shown_ = true;
}

void StoryPreview::Update() {
  // A pace of 0 or less turns the automatic taps off and leaves the popup to the person looking at
  // it.
  if (!shown_ || advanceEverySeconds <= 0) return;
  elapsed_ += engine::Current().time().deltaTime;
  if (elapsed_ < advanceEverySeconds) return;
  // Restarts from zero, not from the remainder: at a pace of 2 seconds, a tap at 2.1 drops the
  // extra 0.1.
  elapsed_ = 0;
  UIControlModule* control = UIManager::GetInstance() ? UIManager::GetModule<UIControlModule>() : nullptr;
  UIBase* frame = control && control->popupLayer ? control->popupLayer->Find(UIViews::Popup::Dialogue.ID()) : nullptr;
  // No pointer is kept between taps. If no frame is found, or it is not a DialoguePopup, this tap
  // is skipped and the next one tries again.
  if (auto* popup = dynamic_cast<DialoguePopup*>(frame)) popup->OnNextButtonClicked();
}
