#pragma once

#include <memory>

namespace engine {
class Engine;
class SceneFormat;
class TypeRegistry;
}  // namespace engine

// Every component type the game's scene and template files name, into
// `registry`.
void RegisterSceneTypes(engine::TypeRegistry& registry);

// Makes scenes and templates loadable from files on `engine`, with every
// component type the game's files name: the engine's, the physics', the UI
// toolkit's, the UI system's, the game core's, the island's and the level
// world's, and adds the screens' handles to the UIViews registry. Safe to
// call more than once. The engine keeps the format; it is
// returned for direct use.
std::shared_ptr<engine::SceneFormat> InstallSceneFiles(engine::Engine& engine);
