/*
 * Checks which event systems an engine lists as active, and which one is current, while objects
 * and components are switched or destroyed, and that the type is registered by name.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/EventSystem.h"

namespace ui_testing {
namespace {

using EventSystemTest = UiTest;

TEST_F(EventSystemTest, ActiveOnesFollowEnablingDisablingAndDestruction) {
  EXPECT_EQ(ui::EventSystem::Current(engine()), nullptr);
  GameObject* first = GameObject::Create("First");
  auto* a = first->AddComponent<ui::EventSystem>();
  GameObject* second = GameObject::Create("Second");
  // Switched off before it gets the component, so b exists but stays off the list until its object
  // is shown.
  second->SetActive(false);
  auto* b = second->AddComponent<ui::EventSystem>();
  EXPECT_EQ(ui::EventSystem::ActiveIn(engine()), (std::vector<ui::EventSystem*>{a}));

  second->SetActive(true);
  EXPECT_EQ(ui::EventSystem::ActiveIn(engine()), (std::vector<ui::EventSystem*>{a, b}));
  EXPECT_EQ(ui::EventSystem::Current(engine()), a);

  a->SetEnabled(false);
  EXPECT_EQ(ui::EventSystem::Current(engine()), b);
  // Component a is still disabled, so without b none is left.
  engine().DestroyImmediate(second);
  EXPECT_TRUE(ui::EventSystem::ActiveIn(engine()).empty());
}

TEST_F(EventSystemTest, ScenesNameItByItsType) {
  EXPECT_NE(engine::TypeRegistry::Global().Find("EventSystem"), nullptr);
}

}  // namespace
}  // namespace ui_testing
