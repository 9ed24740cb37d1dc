#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/orders/OrderViewModel.h"
#include "platform/engine/Sprites.h"
#include "support/EngineFixture.h"
#include "ui/overlays/SpriteLoader.h"

namespace {

using CustomerPictures = testing_support::EngineTest;

// Every face an order card or a customer picture may draw is in the shipped
// atlas, so no card falls back to a placeholder.
TEST_F(CustomerPictures, EveryCustomerTheCardsNameIsInTheDefaultAtlas) {
  std::vector<std::string> names{"CustomerRich", "CustomerBlock"};
  for (int32_t n = 1; n <= OrderViewModel::kCustomerCount; ++n) names.push_back("Customer" + std::to_string(n));
  for (const std::string& name : names) {
    const engine::SpritePtr sprite = SpriteLoader::GetSprite("Customers#" + name);
    ASSERT_TRUE(sprite) << name;
    EXPECT_FALSE(sprite->missing()) << name;
  }
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

}  // namespace
