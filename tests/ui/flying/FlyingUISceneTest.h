/*
 * Gives derived tests a loaded UI scene in which gold has a floating image and a target to fly to,
 * and gathers the record of each flying object the module announces. SetUp empties the shared
 * object pool before the scene loads. TearDown cancels the flights first, while the module is
 * still there, and only then empties the pool and the contexts and stops the engine.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/SceneTypes.h"
#include "support/EngineFixture.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/system/UIManager.h"

// The UI scene with its flying-object module, a gold currency whose
// particles fly to the currency panel, and the records the module created.
class FlyingUISceneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneObjectPool::Instance().Reset();
    InstallSceneFiles(engine());
    ASSERT_NE(engine().scenes().Load("UI"), nullptr);
    module = UIManager::GetModule<FlyingObjectModule>();
    ASSERT_NE(module, nullptr);
    ConfigManager::LoadJsonData(
        R"({"gold": {"CurrencyConfig": {"floatingImageAsset": "Templates/Flying_gold",
                                        "floatingImageTarget": "HUD/gold"}}})");
    module->OnFlyingObjectCreated.Subscribe(FlyingObjectModule::FlyingObjectEvent::Handler::From(
        [this](FlyingObjectModule*, const FlyingObjectEventArgs& args) { created.push_back(args.data); }));
  }
  void TearDown() override {
    module->CancelAllFlyingObjects(true);
    SceneObjectPool::Instance().Reset();
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }

  FlyingObjectModule* module = nullptr;
  // Shared ownership keeps a record readable here after its flight has ended.
  std::vector<std::shared_ptr<FlyingObjectData>> created;
};
