/*
 * Counts game objects by walking each open scene root by root and adding up every root's subtree
 * recursively.
 */
#include "platform/engine/SceneObjects.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace engine {

namespace {

size_t CountTree(const GameObject& object, bool activeOnly) {
  // An inactive object adds 0, yet the walk still goes into its children; a childless object ends
  // the recursion.
  size_t count = !activeOnly || object.activeInHierarchy() ? 1 : 0;
  for (size_t i = 0; i < object.childCount(); ++i) count += CountTree(*object.GetChild(i), activeOnly);
  return count;
}

}  // namespace

size_t CountSceneObjects(const SceneManager& scenes, bool activeOnly) {
  size_t count = 0;
  for (size_t s = 0; s < scenes.sceneCount(); ++s) {
    const Scene& scene = *scenes.GetSceneAt(s);
    for (size_t r = 0; r < scene.rootCount(); ++r) count += CountTree(*scene.GetRoot(r), activeOnly);
  }
  return count;
}

}  // namespace engine
