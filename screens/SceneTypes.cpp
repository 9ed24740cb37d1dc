/*
 * Fills a type registry with the component types scene files may name, group by group, and sets up
 * file loading for an engine. InstallSceneFiles is the entry point: it installs the format, then
 * registers the types, then the screens' view handles. The types go into the global registry, not
 * one owned by the engine passed in.
 */
#include "screens/SceneTypes.h"

#include "core/CoreTypes.h"
#include "devtools/snapshot/SnapshotWindows.h"
#include "game/island/IslandTypes.h"
#include "game/map/MapTypes.h"
#include "game/tasks/TasksTypes.h"
#include "game/tasks/tutorial/steps/TutorialStepTypes.h"
#include "game/world/WorldTypes.h"
#include "platform/engine/EngineTypes.h"
#include "platform/engine/SceneFormat.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/ui/UiTypes.h"
#include "screens/ScreenTypes.h"
#include "screens/ScreenViews.h"
#include "ui/UITypes.h"

// A new group of component types needs its registrar called here, or InstallSceneFiles will not
// register it.
void RegisterSceneTypes(engine::TypeRegistry& registry) {
  engine::RegisterTypes(registry);
  physics::RegisterTypes(registry);
  ui::RegisterTypes(registry);
  RegisterUITypes(registry);
  RegisterScreenTypes(registry);
  RegisterCoreTypes(registry);
  RegisterIslandTypes(registry);
  RegisterMapTypes(registry);
  RegisterTasksTypes(registry);
  RegisterWorldTypes(registry);
  RegisterTutorialStepTypes(registry);
  RegisterSnapshotTypes(registry);
}

std::shared_ptr<engine::SceneFormat> InstallSceneFiles(engine::Engine& engine) {
  std::shared_ptr<engine::SceneFormat> format = engine::SceneFormat::Install(engine);
  RegisterSceneTypes(engine::TypeRegistry::Global());
  RegisterScreenViews();
  return format;
}
