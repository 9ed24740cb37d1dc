#include "ui/registry/UIShortcut.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineExtension.h"

namespace {

// The handles alive, static ones and those made on the spot.
std::vector<UIShortcutBase*>& Live() {
  static std::vector<UIShortcutBase*> handles;
  return handles;
}

// Held by the engine once a handle keeps something in its run; the engine's
// end forgets it all.
class ShortcutRun final : public engine::EngineExtension {
 public:
  explicit ShortcutRun(engine::Engine&) {}
  ~ShortcutRun() override { UIShortcutBase::ForgetAll(); }
};

}  // namespace

UIShortcutBase::UIShortcutBase() { Live().push_back(this); }

UIShortcutBase::~UIShortcutBase() { std::erase(Live(), this); }

void UIShortcutBase::ForgetAll() {
  for (UIShortcutBase* handle : Live()) handle->Forget();
}

void UIShortcutBase::KeptInThisRun() {
  if (engine::Engine::HasCurrent()) engine::Engine::Current().GetOrAddExtension<ShortcutRun>();
}
