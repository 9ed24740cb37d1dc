/*
 * Starts the whole game on a headless engine and gives benchmarks control over its frames and its
 * UI. The constructor clears the process-wide state, registers scenes, types and script functions,
 * and only then loads "Init", which relies on them. RunToIsland then steps frames until the main
 * board exists.
 */
#include "BenchGame.h"

#include "app/StartupScenes.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "devtools/preview/PreviewTypes.h"
#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneFormat.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "screens/SceneTypes.h"

BenchGame::BenchGame(std::optional<double> clockStart) : bench_(/*withDataDir=*/true, clockStart) {
  bench_shared::Forget();
  engine::Engine& e = *bench_;
  RegisterStartupScenes(e.scenes());
  format_ = InstallSceneFiles(e);
  RegisterPreviewTypes(engine::TypeRegistry::Global());
  ScriptFunctionTable::RegisterAll();
  // The && skips the load when the engine did not start.
  loaded_ = bench_.error().empty() && e.scenes().Load("Init");
}

// Tests before each frame, so a game already there gives 0. The test after the loop covers the
// last frame: with a limit of 3, the loop tests after 0, 1 and 2 frames, and the last line after
// 3.
int BenchGame::RunToIsland(int maxFrames) {
  for (int frames = 0; frames < maxFrames; ++frames) {
    if (Contexts::sharedInstance().game().isMainBoard()) return frames;
    bench_->Frame();
  }
  return Contexts::sharedInstance().game().isMainBoard() ? maxFrames : -1;
}

BenchGame::~BenchGame() {
  // Must be done here: bench_ is a member, so its engine is destroyed only after this body.
  bench_->scenes().DestroyAll();
  bench_shared::Forget();
}

std::vector<ui::Canvas*> BenchGame::canvases() {
  std::vector<ui::Canvas*> out;
  engine::SceneManager& scenes = engine().scenes();
  for (size_t s = 0; s < scenes.sceneCount(); ++s)
    for (size_t r = 0; r < scenes.GetSceneAt(s)->rootCount(); ++r)
      for (ui::Canvas* c : scenes.GetSceneAt(s)->GetRoot(r)->GetComponentsInChildren<ui::Canvas>())
        if (c->isRootCanvas() && !c->offscreen) out.push_back(c);
  return out;
}

void BenchGame::SetUiEnabled(bool enabled) {
  for (ui::Canvas* c : canvases()) c->SetEnabled(enabled);
}
