/*
 * Holds three popups around an island level. The completed banner animates its letters in a
 * routine and closes itself after a fixed time. The level-up popup works out the new plant,
 * capacity and land before it appears, adjusts the camera once it is visible and extends the land
 * only after it has gone. The leave popup reports the end of an island level, if one is active,
 * and then requests the map.
 */
#include "screens/island/IslandLevelPopups.h"

#include "core/player_level/PlayerLevelExtensions.h"
#include "core/vfx/VFXData.h"
#include "core/vfx/VFXService.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/services/IAudioService.h"
#include "framework/utils/OrderedMap.h"
#include "game/island/board/BoardView.h"
#include "game/map/map/MapGameStateExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "game/world/level/WorldExtensions.h"
#include "game/world/level/WorldScriptFunctions.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/CharacterTweener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "screens/popups/LevelUpBoards.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/animation/TextCharacters.h"
#include "ui/utils/UIHelper.h"

template class UIFrame<IslandLevelUpPopupProperties>;
template class UIPopup<IslandLevelUpPopupProperties>;

// Defined here and not in the header because the unique_ptr members need the complete types of the
// letters and the tweener, which the header only declares.
IslandLevelCompletedPopup::IslandLevelCompletedPopup() = default;
IslandLevelCompletedPopup::~IslandLevelCompletedPopup() = default;

const engine::FieldTable<IslandLevelCompletedPopup>& IslandLevelCompletedPopup::Fields() {
  using T = IslandLevelCompletedPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<>::Fields())
                                                 .Field("canvasGroup", &T::canvasGroup)
                                                 .Field("text", &T::text);
  return table;
}

void IslandLevelCompletedPopup::OnBeforeAppear() {
  // Keeps the full-size label hidden until Show has shrunk its letters to scale 0; otherwise the
  // whole text would flash up first.
  if (ui::CanvasGroup* group = canvasGroup.get()) group->SetAlpha(0);
  if (ui::Text* label = text.get()) label->SetText(UIHelper::Translate(kTerm));
}

// Routines run only on an active popup.
void IslandLevelCompletedPopup::OnAfterEnabled() {
  // Being enabled again restarts the banner, so the earlier routine must not go on to close it too
  // soon.
  StopRoutine(showing_);
  showing_ = StartRoutine(Show());
}

void IslandLevelCompletedPopup::OnBeforeDisappear() {
  StopRoutine(showing_);
  // The tweener was built on the letters object, so it goes first.
  tweener_.reset();
  letters_.reset();
}

engine::Routine IslandLevelCompletedPopup::Show() {
  // The label lays its letters out in the frames after it is shown.
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  tweener_.reset();
  letters_.reset();
  if (ui::Text* label = text.get()) {
    // Brings the mesh up to date before the letters are read from it.
    label->ForceMeshUpdate();
    letters_ = std::make_unique<TextCharacters>(text);
    tweener_ = std::make_unique<tween::CharacterTweener>(*letters_);
    for (int i = 0, n = tweener_->CharacterCount(); i < n; ++i) {
      // Each letter starts at scale 0 here, because its tween may not begin until its delay has
      // passed.
      tweener_->SetScale(i, 0);
      tweener_->TweenScale(i, 1, kLetterDuration)
          .SetEase(tween::Ease::OutElastic, 2, 0.4f)
          .SetDelay(static_cast<float>(i) * kLetterDelay);
    }
  }
  co_await engine::NextFrame{};
  // The label becomes visible one frame after the scales were set.
  if (ui::CanvasGroup* group = canvasGroup.get()) group->SetAlpha(1);
  co_await engine::WaitForSeconds{kShownSeconds};
  Close();
}

const engine::FieldTable<IslandLevelUpPopup>& IslandLevelUpPopup::Fields() {
  using T = IslandLevelUpPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<IslandLevelUpPopupProperties>::Fields())
                                                 .Property("PlantId", &T::PlantId)
                                                 .Property("HasPlant", &T::HasPlant)
                                                 .Property("HasCapacityIncreased", &T::HasCapacityIncreased)
                                                 .Property("HasLandExtended", &T::HasLandExtended)
                                                 .Property("OldCapacity", &T::OldCapacity)
                                                 .Property("NewCapacity", &T::NewCapacity);
  return table;
}

void IslandLevelUpPopup::OnBeforeAppear() {
  // The level comes from the caller's properties, while the world is the current one.
  const int32_t level = properties ? properties->level : 0;
  const WorldConfigComponent* world = WorldExtensions::GetCurrentWorld();
  // Cleared first, so a reopened popup does not keep the plant of an earlier level when nothing
  // matches.
  plantId_.clear();
  hasPlant_ = false;
  if (world != nullptr && world->spawnPlantFunc != nullptr) {
    FunctionData plants;
    // Asked for, the plant script fills in each plant's unlocking level.
    plants.GetReturnData<OrderedMap<std::string, int32_t>>(WorldReturnData::kUnlockLevels);
    world->spawnPlantFunc->Execute(&plants);
    for (const auto& [id, unlockLevel] :
         plants.GetReturnData<OrderedMap<std::string, int32_t>>(WorldReturnData::kUnlockLevels))
      if (unlockLevel == level) {
        plantId_ = id;
        hasPlant_ = true;
        break;
      }
  }
  OnPropertyChanged("PlantId");
  OnPropertyChanged("HasPlant");

  // Without a world or readable boards, the fallback below reports no capacity and no extended
  // land.
  const std::optional<LevelUpBoards::Boards> boards = world != nullptr ? LevelUpBoards::Read(*world) : std::nullopt;
  if (boards) {
    oldCapacity_ = boards->previous.limit;
    newCapacity_ = boards->current.limit;
    hasLandExtended_ = LevelUpBoards::HasLandExtended(*boards);
  } else {
    oldCapacity_ = newCapacity_ = 0;
    hasLandExtended_ = false;
  }
  // A limit going from 10 to 12 counts as an increase; an equal or lower limit does not.
  hasCapacityIncreased_ = newCapacity_ - oldCapacity_ > 0;
  // Announced after all four values are set, so a binding that reads several of them gets a
  // consistent set.
  for (const char* name : {"OldCapacity", "NewCapacity", "HasCapacityIncreased", "HasLandExtended"})
    OnPropertyChanged(name);
}

void IslandLevelUpPopup::OnAfterAppear() {
  const WorldConfigComponent* world = WorldExtensions::GetCurrentWorld();
  GameEntity* camera = Contexts::sharedInstance().game().cameraEntity();
  // Without a world, a board script or a camera, the view size stays as it is.
  if (world == nullptr || world->boardFunc == nullptr || camera == nullptr) return;
  camera->ReplaceOrtographicSize(WorldExtensions::GetBoardLevelData(*world, nullptr).cameraSize);
}

void IslandLevelUpPopup::OnAfterDisappear() {
  // Uses the result worked out in OnBeforeAppear, so the boards are not read again after closing.
  if (hasLandExtended_) ExtendLand();
}

void IslandLevelUpPopup::ExtendLand() { LevelUpBoards::ExtendLand(); }

const engine::FieldTable<IslandLeavePopup>& IslandLeavePopup::Fields() {
  using T = IslandLeavePopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(UIPopup<>::Fields()).Method("Leave", &T::Leave);
  return table;
}

void IslandLeavePopup::Leave() {
  GameContext& game = Contexts::sharedInstance().game();
  // Copied before the map is requested, and empty when no world is loaded.
  const std::string worldId = game.hasWorld() ? game.world().id : std::string();
  GameEntity* state = game.activeGameStateEntity();
  // The event is sent only from an active island level and only when the analytics service is
  // available; the map is requested in either case.
  if (state != nullptr && state->hasIslandLevel())
    if (AnalyticsHandlerService* analytics = LevelRecord::TryService(&GameServices::AnalyticsHandler))
      analytics->SendLevelEndEvent(worldId, "leave");
  MapGameStateExtensions::RequestMap(game, MapGameStateExtensions::TransitionOf(worldId));
}
