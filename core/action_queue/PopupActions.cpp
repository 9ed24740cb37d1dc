/*
 * Queue steps that show popups or wait for them to close. They share one static close event: Start
 * subscribes through Listen, the handler completes the step when the close is the one it waits
 * for, and ending or destroying the step unsubscribes it.
 */
#include "core/action_queue/PopupActions.h"

#include "core/tutorial/ITutorialService.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "generated/GameContext.h"
#include "generated/game/world/level/level.ecs.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

namespace {

constexpr const char* kMainWorld = "dv_world_main";

}  // namespace

void PopupCloseAction::Listen() {
  // The flag keeps a step to a single subscription, however often Listen is called.
  if (listening) return;
  UIPopupShortcutBase::OnPopupClose.Subscribe({this, &PopupCloseAction::OnPopupClose});
  listening = true;
}

void PopupCloseAction::StopListening() {
  if (!listening) return;
  UIPopupShortcutBase::OnPopupClose.Unsubscribe({this, &PopupCloseAction::OnPopupClose});
  listening = false;
}

// The two conditions are independent, and either one is enough to cancel. A missing world counts
// as not being the main one, whereas missing services or a missing tutorial service count as no
// tutorial running.
bool ShowPopupAction::IsCancelled() const {
  if (cancelIfWorldNotMainOrHasOpenPopup) {
    const GameContext& game = Contexts::sharedInstance().game();
    if (!game.hasWorld() || game.world().id != kMainWorld || UIPopupShortcutBase::HasActivePopup()) return true;
  }
  if (!cancelIfTutorialIsActive || !GameServices::IsInitialized()) return false;
  const ITutorialService* tutorial = GameServices::GetService<ITutorialService>();
  return tutorial != nullptr && tutorial->IsTutorialActive();
}

void ShowPopupAction::Start() {
  // The log tells the order queued popups came in, and which gave way.
  if (IsCancelled()) {
    Dbg::Log("Queued popup \"" + popupId + "\" skipped");
    CompleteAction();
    return;
  }
  Dbg::Log("Queued popup \"" + popupId + "\" shown");
  UIControlModule* control = UIManager::GetInstance() ? UIManager::GetModule<UIControlModule>() : nullptr;
  // `show` is set only by the constructor that takes a shortcut. A step made from an id alone goes
  // through the control module, which must exist by now.
  if (show && UIPopupShortcutBase::IsKnown(popupId))
    show();
  else if (!show && control != nullptr && UIPopupShortcutBase::IsKnown(popupId))
    control->ShowPopup(popupId, {});
  else
    Dbg::LogWarning("Unknown popup \"" + popupId + "\": nothing is shown and its queue waits for its close");
  Listen();
}

void ShowPopupAction::OnPopupClose(const std::string& closedId) {
  // Closes of other popups reach this handler too, so the id is compared.
  if (closedId == popupId) CompleteAction();
}

void WaitPopupAction::Start() {
  // A popup that is not open has no close to wait for.
  if (!UIPopupShortcutBase::IsActive(popupId)) {
    CompleteAction();
    return;
  }
  Listen();
}

void WaitPopupAction::OnPopupClose(const std::string& closedId) {
  if (closedId == popupId) CompleteAction();
}

void WaitAllPopupsAction::Start() {
  if (!UIPopupShortcutBase::HasActivePopup())
    Dbg::LogWarning("WaitAllPopupsAction started with no popup open: it waits for one to open and close");
  Listen();
}

void WaitAllPopupsAction::OnPopupClose(const std::string&) {
  // With two popups open, the first close leaves one active and the step goes on waiting.
  if (!UIPopupShortcutBase::HasActivePopup()) CompleteAction();
}
