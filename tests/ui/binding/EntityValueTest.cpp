/*
 * Tests how an entity travels from one view model to another through a binding.
 * EventHolderViewModel keeps the entity in a BoundEntity, gives it out as an EntityValue and
 * raises the property's name, which a UIViewModelBinder answers by setting up or tearing down a
 * nested RewardProgressionViewModel. The first test checks BoundEntity alone: when a value is
 * absent, kept or stale. The second runs the whole path with game objects. Both draw entities from
 * the shared Contexts, which the fixture resets after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "game/shop/reward_progression/RewardProgressionViewModel.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/shop/reward_progression/reward_progression.ecs.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/binders/UIViewModelBinders.h"
#include "ui/binding/EntityValue.h"
#include "ui/binding/ViewModelBase.h"

namespace {

// The binder test starts a track with 3 points and expects 4 to be required, which is the first
// level here.
constexpr const char* kEntityValueConfig = R"({
  "entity_value_track": {"RewardProgressionConfig": {"levels": [{"requiredPoints": 4}, {"requiredPoints": 9}]}}
})";

// Announces the one event it shows, as an event popup or panel does.
class EventHolderViewModel : public ViewModelBase {
  ENGINE_REFLECT(EventHolderViewModel)
  void Show(MetaEntity* event) {
    // The entity is set before the raise because listeners read the property when they hear its
    // name. The other order would show them the previous event.
    event_.Set(event);
    OnPropertyChanged("EventEntity");
  }
  EntityValue* EventEntity() const { return event_.Value(); }

 private:
  BoundEntity event_;
};

const engine::FieldTable<EventHolderViewModel>& EventHolderViewModel::Fields() {
  using T = EventHolderViewModel;
  // The name here must equal the one Show raises and the one the binder is given, since they meet
  // only as strings.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ViewModelBase::Fields()).Property("EventEntity", &T::EventEntity);
  return table;
}

class EntityValueTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kEntityValueConfig));
  }
  void TearDown() override {
    // The contexts are shared by the whole process, so entities left here would still be there for
    // the next test.
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }
  MetaEntity* Event(const std::string& id, double points) {
    MetaEntity* event = Contexts::sharedInstance().meta().CreateEntity();
    event->AddUniqueId(id);
    event->AddRewardProgression("entity_value_track", 0, points, {});
    return event;
  }
};

TEST_F(EntityValueTest, ABoundEntityIsAbsentWithoutOneAndEachNewEntityIsANewValue) {
  BoundEntity bound;
  EXPECT_EQ(bound.Value(), nullptr);
  EXPECT_EQ(EntityValue::Of(BindingValue()), nullptr);
  EXPECT_EQ(EntityValue::Of(BindingValue(std::string("fishing"))), nullptr) << "an id is no entity value";

  MetaEntity* fishing = Event("fishing", 0);
  bound.Set(fishing);
  ASSERT_NE(bound.Value(), nullptr);
  // This copy stands for a binder that holds on to a value while the BoundEntity moves on.
  const BindingValue first(bound.Value());
  EXPECT_EQ(EntityValue::Of(first), fishing);
  bound.Set(fishing);
  EXPECT_EQ(EntityValue::Of(first), fishing) << "the same entity keeps its value";

  bound.Set(Event("fruit", 0));
  // The first entity was not destroyed, so it is the rebinding alone that makes the old value read
  // null.
  EXPECT_EQ(EntityValue::Of(first), nullptr) << "a binder that kept the old value reads nothing";
  ASSERT_NE(bound.Value(), nullptr);
  // Only the entity is destroyed and Set is not called again, so the BoundEntity has to notice the
  // end by itself.
  bound.Get()->Destroy();
  EXPECT_EQ(bound.Value(), nullptr) << "an ended entity reads as absent";
  EXPECT_EQ(bound.Get(), nullptr);
}

TEST_F(EntityValueTest, ANestedViewModelIsHandedTheAnnouncedEntity) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  auto* model = holder->AddComponent<EventHolderViewModel>();
  engine::GameObject* child = engine::GameObject::Create("Track", holder);
  // Set up before it wakes, as a template's values are.
  child->SetActive(false);
  auto* track = child->AddComponent<RewardProgressionViewModel>();
  track->initializationMode = ViewModelInitializationMode::None;
  auto* binder = child->AddComponent<UIViewModelBinder>();
  binder->viewModelBase = model;
  binder->bindingProperty.name = "EventEntity";
  binder->targetViewModel = track;
  child->SetActive(true);
  RunFrames(1);
  EXPECT_FALSE(binder->isInitialized()) << "no event yet";

  model->Show(Event("fishing", 3));
  // No frame runs between Show and this check, so the raise itself has to reach the binder.
  EXPECT_TRUE(binder->isInitialized());
  EXPECT_DOUBLE_EQ(track->CurrentPoints(), 3);
  EXPECT_DOUBLE_EQ(track->RequiredPoints(), 4);

  model->Show(nullptr);
  EXPECT_FALSE(binder->isInitialized()) << "an absent entity leaves the track destroyed";
  track->Destroy();
}

}  // namespace
