/*
 * Switches the drone button between its ready and resting looks. Two listener entities, one in the
 * meta context for the player's level and one in the game context for the cooldown, lead every
 * change to UpdateStatus, which works out the whole state anew. The remaining time is polled as
 * well: Update rewrites the text at intervals. Deactivation destroys both entities, and the
 * listeners go with them.
 */
#include "screens/side/DroneToggleablePanelElement.h"

#include "ecs/Contexts.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "game/world/level/LevelConstants.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/registry/UIViews.h"

namespace {

// Counted in frames, not time: the text is rewritten at frames 60, 120, 180, about once a second
// at 60 frames per second and every two seconds at 30.
constexpr int64_t kCooldownRefreshFrames = 60;

// An icon left unset is passed over.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

const engine::FieldTable<DroneToggleablePanelElement>& DroneToggleablePanelElement::Fields() {
  using T = DroneToggleablePanelElement;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ToggleablePanelElement::Fields())
                                                 .Field("activeIcon", &T::activeIcon)
                                                 .Field("disabledIcon", &T::disabledIcon)
                                                 .Field("cooldownText", &T::cooldownText)
                                                 .Method("OpenPopup", &T::OpenPopup);
  return table;
}

void DroneToggleablePanelElement::Activated() {
  UpdateStatus();
  Contexts& contexts = Contexts::sharedInstance();
  // Each handle is checked by itself, so a repeated activation adds no second listener.
  if (!metaListener_) {
    MetaEntity* listener = contexts.meta().CreateEntity();
    listener->AddAnyPlayerLevelListener(static_cast<IAnyPlayerLevelListener*>(this));
    metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  }
  if (!gameListener_) {
    GameEntity* listener = contexts.game().CreateEntity();
    listener->AddAnyDroneNPCCooldownListener(static_cast<IAnyDroneNPCCooldownListener*>(this));
    listener->AddAnyDroneNPCCooldownRemovedListener(static_cast<IAnyDroneNPCCooldownRemovedListener*>(this));
    gameListener_ = entities::EntityHandle<GameEntity>(listener);
  }
}

void DroneToggleablePanelElement::Deactivated() {
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
  if (GameEntity* listener = gameListener_.Get()) listener->Destroy();
  gameListener_.Reset();
}

void DroneToggleablePanelElement::UpdateStatus() {
  Contexts& contexts = Contexts::sharedInstance();
  MetaContext& meta = contexts.meta();
  GameContext& game = contexts.game();
  // The has-checks come first because the values after them are read without a further check. With
  // an unlock level of 10, level 9 hides the button and level 10 shows it.
  isVisible_ = IsStrictHome() && contexts.config().hasDroneNPCConfig() && meta.hasPlayerLevel() &&
               meta.playerLevel().currentLevel >= contexts.config().droneNPCConfig().unlockLevel;
  hasNotification_ = false;
  const bool resting = game.hasDroneNPCCooldown();
  Show(activeIcon, !resting);
  Show(disabledIcon, resting);
  if (cooldownText) cooldownText->gameObject()->SetActive(resting);
  // Writes the time at once; otherwise the text just switched on could show an old value until
  // Update's next turn.
  if (resting) ShowCooldown();
  Publish();
}

void DroneToggleablePanelElement::ShowCooldown() {
  GameContext& game = Contexts::sharedInstance().game();
  // Checks the cooldown itself, since Update calls this whether or not the drone rests.
  if (cooldownText && game.hasDroneNPCCooldown())
    cooldownText->SetText(BoosterOverlay::FormatTimeChars(game.droneNPCCooldown().remainingTime, false, 2));
}

void DroneToggleablePanelElement::Update() {
  if (engine::GetTime().frameCount % kCooldownRefreshFrames == 0) ShowCooldown();
}

void DroneToggleablePanelElement::OpenPopup() {
  // Asks the game state at the moment of the tap, not the icon shown.
  if (!Contexts::sharedInstance().game().hasDroneNPCCooldown()) UIViews::Popup::Drone.Show();
}
