/*
 * Checks that a new view model announces one CurrencyId change and reports the currency of the
 * current world, with gold as the result when no world is set. Both checks go through one helper,
 * which builds a model, listens to it, initializes it and reads the id back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "game/world/level/WorldViewModel.h"
#include "generated/GameContext.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

class WorldViewModelTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    ASSERT_TRUE(ConfigManager::LoadJsonData(R"({"w_event": {"WorldConfig": {"currency": "event_coin"}}})"));
  }
  void TearDown() override {
    contexts.Reset();
    EngineTest::TearDown();
  }
  // The currency a fresh view model shows, and the properties it announced.
  std::string Shown(std::vector<std::string>& announced) {
    auto* model = engine::GameObject::Create("World")->AddComponent<WorldViewModel>();
    // The listener is attached before Initialize so that whatever the model announces during it is
    // recorded.
    model->AddPropertyChanged(PropertyChangedHandler::From(
        [&announced](AViewModel*, const PropertyChangedEventArgs& args) { announced.push_back(args.propertyName); }));
    model->Initialize(BindingValue());
    return model->CurrencyId();
  }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(WorldViewModelTest, ShowsTheLoadedWorldsCurrencyAndGoldWithoutAWorld) {
  std::vector<std::string> announced;
  EXPECT_EQ(Shown(announced), "gold");
  EXPECT_EQ(announced, std::vector<std::string>{"CurrencyId"});
  contexts.game().SetWorld("w_event");
  // Dropping the first model's entry leaves the next comparison with the new model's announcements
  // alone.
  announced.clear();
  EXPECT_EQ(Shown(announced), "event_coin");
  EXPECT_EQ(announced, std::vector<std::string>{"CurrencyId"});
}

}  // namespace
