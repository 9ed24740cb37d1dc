/*
 * Tells whether a text is new by inserting it into a set held by an engine extension. The engine
 * and thread checks come first, so the set, which has no lock, is touched on the main thread only.
 */
#include "framework/utils/LogOnce.h"

#include <unordered_set>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineExtension.h"

namespace {

// The texts logged so far, kept with the engine.
class LoggedOnce final : public engine::EngineExtension {
 public:
  explicit LoggedOnce(engine::Engine&) {}
  std::unordered_set<std::string> texts;
};

}  // namespace

bool LogOnce::FirstInRun(const std::string& text) {
  if (!engine::Engine::HasCurrent()) return true;
  engine::Engine& engine = engine::Engine::Current();
  if (!engine.IsMainThread()) return true;
  return engine.GetOrAddExtension<LoggedOnce>().texts.insert(text).second;
}
