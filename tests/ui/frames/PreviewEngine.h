#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "devtools/preview/PreviewTypes.h"
#include "ecs/Contexts.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/InputScript.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/SceneTypes.h"

namespace testing_support {

// A started headless engine that reads scene files with every type the
// preview scenes use, as ./play --headless --scene does, with the scripted
// touches of `input` (none when empty), over empty shared contexts as a new
// process has them.
inline std::unique_ptr<engine::Engine> StartPreviewEngine(const std::filesystem::path& dir, const std::string& input) {
  Contexts::sharedInstance().Reset();
  engine::EngineConfig config;
  std::filesystem::create_directories(dir);
  config.dataDir = dir;
  config.randomSeed = false;
  auto engine = std::make_unique<engine::Engine>(config, std::make_unique<engine::HeadlessBackend>());
  std::string error;
  EXPECT_TRUE(engine->Start(error)) << error;
  InstallSceneFiles(*engine);
  RegisterPreviewTypes(engine::TypeRegistry::Global());
  if (!input.empty()) {
    std::vector<engine::ScriptedInput> steps;
    EXPECT_TRUE(engine::ParseInputScript(input, engine->application().screenHeight, steps, error)) << error;
    engine->input().SetScript(steps);
  }
  return engine;
}

}  // namespace testing_support
