/*
 * Sets up the UI scene, an empty warehouse and the app services for popup tests, and records the
 * board objects that are sent flying. The record is filled by a subscription to the flying-object
 * module, which must be made after the services start and dropped before they stop.
 */
#pragma once

#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "generated/MetaContext.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "screens/ScreensFixture.h"
#include "ui/flying/BoardFlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/system/UIManager.h"

// The windfall popups over the UI scene, with the engine-loop bridge that
// runs their closing flights and a record of every board object flown.
class GainPopupTest : public ScreensTest {
 protected:
  struct Flight {
    std::string target;
    std::string id;
    int32_t amount = 0;
    // Lets a test compare the whole record with a list of expected flights.
    bool operator==(const Flight&) const = default;
  };

  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    contexts.meta().SetWarehouse({});
    AppServices::Initialize();
    UIManager::GetModule<FlyingObjectModule>()->OnFlyingObjectCreated.Subscribe(Handler());
  }
  void TearDown() override {
    // The module may be gone by now, hence the null check. Handler builds an equal handler from
    // the same object and method, which is how the subscription is found again.
    if (auto* module = UIManager::GetModule<FlyingObjectModule>()) module->OnFlyingObjectCreated.Unsubscribe(Handler());
    AppServices::Destroy();
    contexts.Reset();
    ScreensTest::TearDown();
  }

  // A plant with no entry counts as zero, and looking it up does not add one.
  int32_t Stored(const std::string& id) {
    const auto& plants = contexts.meta().warehouse().plants;
    auto it = plants.find(id);
    return it != plants.end() ? it->second : 0;
  }

  Contexts& contexts = Contexts::sharedInstance();
  std::vector<Flight> flights;

 private:
  FlyingObjectModule::FlyingObjectEvent::Handler Handler() {
    return FlyingObjectModule::FlyingObjectEvent::Handler(this, &GainPopupTest::OnFlight);
  }
  void OnFlight(FlyingObjectModule*, const FlyingObjectEventArgs& args) {
    // Flights of other kinds fail the cast and are left out of the record.
    if (const auto* board = dynamic_cast<const BoardFlyingObjectData*>(args.data.get()))
      flights.push_back({board->targetId, board->objectId, board->amount});
  }
};
