/*
 * Checks an input blocker that counts: SetInputBlocked raises or lowers the count, and leaves the
 * blocker object active while the count is positive. SetVisibility hides or shows that object
 * without touching the count, so the two can disagree until a later call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/overlays/InputBlockerUIModule.h"

using engine::GameObject;

namespace {

class InputBlockerUIModuleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* root = GameObject::Create("InputBlocker");
    module = root->AddComponent<InputBlockerUIModule>();
    blocker = GameObject::Create("Blocker", root);
    blocker->SetActive(false);
    module->inputBlocker = blocker;
  }
  InputBlockerUIModule* module = nullptr;
  GameObject* blocker = nullptr;
};

TEST_F(InputBlockerUIModuleTest, BlocksAreCountedAndTheCountNeverGoesBelowZero) {
  struct Case {
    std::vector<bool> calls;  // true: block, false: unblock
    int count;
    bool shown;
  };
  // Surplus unblocks are dropped, not owed: in the last case two blocks and three unblocks end at
  // 0, so the final block gives 1, not 0.
  const Case cases[] = {
      {{true, true, true, false, false}, 1, true},
      {{true, true, false}, 1, true},
      {{true, true, true, false, false, false, false}, 0, false},
      {{false}, 0, false},
      {{true, true, false, false, false, true}, 1, true},
  };
  // The cases share one module, so each first drains what the one before it left.
  for (const Case& c : cases) {
    while (module->inputBlock() > 0) module->SetInputBlocked(false);
    for (bool block : c.calls) module->SetInputBlocked(block);
    EXPECT_EQ(module->inputBlock(), c.count) << c.calls.size() << " calls";
    EXPECT_EQ(blocker->activeSelf(), c.shown) << c.calls.size() << " calls";
  }
}

TEST_F(InputBlockerUIModuleTest, HidingTheBlockerKeepsTheCountForTheNextBlock) {
  module->SetInputBlocked(true);
  module->SetInputBlocked(true);
  module->SetVisibility(false);
  EXPECT_FALSE(blocker->activeSelf());
  EXPECT_EQ(module->inputBlock(), 2);
  module->SetVisibility(true);
  EXPECT_TRUE(blocker->activeSelf());
  module->SetVisibility(false);
  // The count goes from 2 to 1, and the unblock itself makes the hidden object active again.
  module->SetInputBlocked(false);
  EXPECT_TRUE(blocker->activeSelf()) << "the count is still positive";
  module->SetInputBlocked(false);
  // At count 0 a request to show has no effect.
  module->SetVisibility(true);
  EXPECT_FALSE(blocker->activeSelf()) << "nothing holds a block";
}

}  // namespace
