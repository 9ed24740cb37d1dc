/*
 * Enters the core's component classes in the type registry, each under a string equal to its class
 * name.
 */
#include "core/CoreTypes.h"

#include "core/vfx/PlayVFX.h"
#include "core/vfx/VFXView.h"
#include "core/views/GameElementViewController.h"
#include "core/views/ViewController.h"
#include "core/world_ui/ContextUIAnchorObject.h"
#include "core/world_ui/ContextUIModule.h"
#include "core/world_ui/ContextUIObject.h"
#include "platform/engine/TypeRegistry.h"

void RegisterCoreTypes(engine::TypeRegistry& registry) {
  // The string is the name that files refer to, so renaming the class in C++ must not change it
  // unless those files change too.
  registry.Register<ViewController>("ViewController");
  registry.Register<GameElementViewController>("GameElementViewController");
  registry.Register<VFXView>("VFXView");
  registry.Register<PlayVFX>("PlayVFX");
  registry.Register<ContextUIObject>("ContextUIObject");
  registry.Register<ContextUIAnchorObject>("ContextUIAnchorObject");
  registry.Register<ContextUIModule>("ContextUIModule");
}
