#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/ServicesTestFixture.h"
#include "app/StartupScenes.h"
#include "screens/SceneTypes.h"

namespace cloud_testing {

// The whole game started in this process, from its start-up scene, over the
// engine's data folder.
class InProcessGameTest : public testing_support::ServicesTest {
 protected:
  void StartGame() {
    RegisterStartupScenes(engine().scenes());
    InstallSceneFiles(engine::Current());
    ASSERT_NE(engine().scenes().Load("Init"), nullptr);
    ASSERT_TRUE(Frames([&] { return engine().Find("_Game") != nullptr; }, 240));
  }
  // Runs frames until the condition holds; false when it never did.
  bool Frames(const std::function<bool()>& done, int frames = 3000) {
    for (int frame = 0; frame < frames; ++frame) {
      RunFrames(1);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
};

}  // namespace cloud_testing
