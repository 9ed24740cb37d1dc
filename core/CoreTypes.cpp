#include "game/core/CoreTypes.h"

#include "game/core/vfx/PlayVFX.h"
#include "game/core/vfx/VFXView.h"
#include "game/core/views/GameElementViewController.h"
#include "game/core/views/ViewController.h"
#include "game/core/world_ui/ContextUIAnchorObject.h"
#include "game/core/world_ui/ContextUIModule.h"
#include "game/core/world_ui/ContextUIObject.h"
#include "platform/engine/TypeRegistry.h"

void RegisterCoreTypes(engine::TypeRegistry& registry) {
  registry.Register<ViewController>("ViewController");
  registry.Register<GameElementViewController>("GameElementViewController");
  registry.Register<VFXView>("VFXView");
  registry.Register<PlayVFX>("PlayVFX");
  registry.Register<ContextUIObject>("ContextUIObject");
  registry.Register<ContextUIAnchorObject>("ContextUIAnchorObject");
  registry.Register<ContextUIModule>("ContextUIModule");
}
