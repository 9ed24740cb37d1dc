// The scene and template builder over any template text, with the UI
// toolkit's components and the shipped templates to instantiate.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFormat.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UiTypes.h"
#include "support/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::shared_ptr<engine::SceneFormat> format = [] {
    ui::RegisterTypes(engine::TypeRegistry::Global());
    return engine::SceneFormat::Install(fuzz_support::Engine());
  }();
  fuzz_support::Reseed();
  std::string error;
  engine::GameObject* built = format->InstantiateText(fuzz_support::Text(data, size), "fuzz", nullptr, error);
  if (built == nullptr && error.empty()) fuzz_support::Fail("nothing built and no reason given");
  if (built != nullptr) {
    fuzz_support::Engine().DestroyImmediate(built);
    // Lets the engine finish what the objects started (destroy callbacks).
    fuzz_support::Engine().Frame();
  }
  return 0;
}
