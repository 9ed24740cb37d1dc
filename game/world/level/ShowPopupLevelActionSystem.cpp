/*
 * Runs the level action that shows a popup and waits for it to close. Start requests the popup and
 * subscribes to the shared close event; OnPopupClose destroys the action entity once the matching
 * popup has closed, and then unsubscribes. The isListening flag keeps one subscription at a time
 * and lets the destructor remove it when the system goes in the middle of an action.
 */
#include "game/world/level/ShowPopupLevelActionSystem.h"

#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "game/world/level/UIPropertiesUpdate.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/game/world/level/level.ecs.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

ShowPopupLevelActionSystem::ShowPopupLevelActionSystem(Contexts& contexts) : LevelActionSystem(contexts.game()) {}

ShowPopupLevelActionSystem::~ShowPopupLevelActionSystem() { StopListening(); }

const entities::Matcher& ShowPopupLevelActionSystem::Matcher() const { return GameMatcher::ShowPopupLevelAction(); }

void ShowPopupLevelActionSystem::Start(GameEntity& entity) {
  const ShowPopupLevelActionComponent& action = entity.showPopupLevelAction();
  // An action without properties passes a null update; its popup is requested all the same.
  const PropertiesUpdate update = action.propertiesUpdate != nullptr ? action.propertiesUpdate->update : nullptr;
  if (UIManager::IsInitialized()) {
    if (UIControlModule* control = UIManager::GetModule<UIControlModule>()) control->ShowPopup(action.id, update);
  } else {
    Dbg::LogWarning("No UI to show the popup " + action.id);
  }
  if (!isListening) {
    UIPopupLayer::OnPopupClose.Subscribe({this, &ShowPopupLevelActionSystem::OnPopupClose});
    isListening = true;
  }
}

void ShowPopupLevelActionSystem::OnPopupClose(UIPopupLayer*, const PopupEventArgs& args) {
  // The close event also reports other popups, so there may be no executing action or one of
  // another kind; both are ruled out before the id is read.
  GameEntity* executing = gameContext.executingLevelActionEntity();
  if (executing == nullptr || !executing->hasShowPopupLevelAction()) return;
  if (executing->showPopupLevelAction().id != args.popupId) return;
  executing->Destroy();
  StopListening();
}

void ShowPopupLevelActionSystem::StopListening() {
  if (!isListening) return;
  UIPopupLayer::OnPopupClose.Unsubscribe({this, &ShowPopupLevelActionSystem::OnPopupClose});
  isListening = false;
}
