#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "ecs/Contexts.h"
#include "platform/engine/SceneFormat.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/SceneTypes.h"
#include "support/EngineFixture.h"

// The UI scene as the game loads it, from its file, over shared contexts
// that start empty whatever the test before left in them.
class UISceneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Contexts::sharedInstance().Reset();
    format = InstallSceneFiles(engine());
    ASSERT_NE(engine().scenes().Load("UI"), nullptr);
  }

  std::shared_ptr<engine::SceneFormat> format;
};
