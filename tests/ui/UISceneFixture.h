#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "game/core/CoreTypes.h"
#include "platform/engine/EngineTypes.h"
#include "platform/engine/SceneFormat.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UiTypes.h"
#include "support/EngineFixture.h"
#include "ui/UITypes.h"

// The UI scene as the game loads it, from its file.
class UISceneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    format = engine::SceneFormat::Install(engine());
    engine::RegisterTypes(engine::TypeRegistry::Global());
    ui::RegisterTypes(engine::TypeRegistry::Global());
    RegisterCoreTypes(engine::TypeRegistry::Global());
    RegisterUITypes(engine::TypeRegistry::Global());
    ASSERT_NE(engine().scenes().Load("UI"), nullptr);
  }

  std::shared_ptr<engine::SceneFormat> format;
};
