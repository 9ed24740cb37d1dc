/*
 * Drives a row of three shop packs through ShopPackNavigation, checking that the content slides to
 * the negative of the chosen pack's x and that the button towards a closed end is hidden. The
 * fixture builds the objects and wires the component; the single test then moves right to the last
 * pack and back by one, running frames between taps so that each slide can finish.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/shop/shop/ShopPackNavigation.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

class ShopPackNavigationTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* root = GameObject::Create("Packs");
    GameObject* row = GameObject::Create("Content", root);
    content = row->AddComponent<ui::RectTransform>();
    // Starts away from every pack's resting place, so the test can tell that the navigation moved
    // x to 0 and left y at 7.
    content->SetAnchoredPosition({-120, 7});
    for (float x : {0.f, 300.f, 600.f}) {
      auto* pack = GameObject::Create("Pack", row)->AddComponent<ui::RectTransform>();
      pack->SetAnchoredPosition({x, 0});
      packs.push_back(pack);
    }
    left = GameObject::Create("Left", root);
    right = GameObject::Create("Right", root);
    // The root is inactive while the component is added and wired, so it becomes active only once
    // its references are set.
    root->SetActive(false);
    navigation = root->AddComponent<ShopPackNavigation>();
    navigation->content = engine::Ref<ui::RectTransform>(content);
    for (ui::RectTransform* pack : packs) navigation->packs.emplace_back(pack);
    navigation->leftButton = engine::Ref<GameObject>(left);
    navigation->rightButton = engine::Ref<GameObject>(right);
    root->SetActive(true);
  }
  // Both buttons' visibility, left first.
  std::vector<bool> Buttons() const { return {left->activeSelf(), right->activeSelf()}; }

  ShopPackNavigation* navigation = nullptr;
  ui::RectTransform* content = nullptr;
  std::vector<ui::RectTransform*> packs;
  GameObject* left = nullptr;
  GameObject* right = nullptr;
};

TEST_F(ShopPackNavigationTest, TheButtonsHideAtEitherEndAndATapDuringASlideIsIgnored) {
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0) << "shown from the first pack";
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 7);
  RunFrames(1);
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, true}));

  navigation->MoveRight();
  navigation->MoveRight();
  EXPECT_EQ(navigation->CurrentIndex(), 1) << "the second tap came during the slide";
  RunFrames(12);
  // Pack 1 sits at x 300, so this slide runs from 0 to -300 and its half way is -150.
  EXPECT_LT(content->anchoredPosition().x, -150) << "eased out: past half way early";
  EXPECT_GT(content->anchoredPosition().x, -300);
  RunFrames(30);
  EXPECT_FALSE(navigation->IsSliding());
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -300);
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, true}));

  navigation->MoveRight();
  RunFrames(40);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -600);
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, false}));
  navigation->MoveRight();
  EXPECT_EQ(navigation->CurrentIndex(), 2) << "no pack beyond the last";
  EXPECT_FALSE(navigation->IsSliding());

  navigation->MoveLeft();
  // This call falls within the slide away from pack 2, so the index ends at 1 and not 0.
  navigation->MoveLeft();
  RunFrames(40);
  EXPECT_EQ(navigation->CurrentIndex(), 1);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -300);
}

}  // namespace
