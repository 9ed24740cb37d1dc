/*
 * Parses JSON input scripts into lists of ScriptedInput and plays such a list through a running
 * engine. One written step may become several entries, each with the frame it belongs to, and the
 * engine's input hands them out as those frames run. Scripts count y from the top and events from
 * the bottom, so the parser needs the screen height to place a pointer. A refused script yields
 * false and a message, and leaves the caller's list alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/InputScript.h"
#include "support/EngineFixture.h"

using engine::PointerEvent;
using engine::ScriptedInput;

namespace {

TEST(InputScript, StepsBecomeEventsWithTheScreenFlipped) {
  std::vector<ScriptedInput> steps;
  std::string error;
  ASSERT_TRUE(engine::ParseInputScript(R"({"events": [
      {"frame": 2, "type": "tap", "x": 10, "y": 20},
      {"frame": 5, "type": "drag", "from": [0, 100], "to": [40, 100], "frames": 4, "finger": 1},
      {"frame": 7, "type": "text", "text": "hi"},
      {"frame": 8, "type": "key", "key": "backspace"}]})",
                                       300, steps, error))
      << error;
  // tap: down + up; drag: down + 4 moves + up; text; key.
  ASSERT_EQ(steps.size(), 10u);
  EXPECT_EQ(steps[0].frame, 2);
  EXPECT_EQ(steps[0].pointer.kind, PointerEvent::Kind::Down);
  // With a height of 300, the script's y of 20 becomes 300 - 20 = 280. The finger lifts one frame
  // after it went down.
  EXPECT_EQ(steps[0].pointer.position, (engine::Vec2{10, 280}));
  EXPECT_EQ(steps[1].frame, 3);
  EXPECT_EQ(steps[1].pointer.kind, PointerEvent::Kind::Up);
  EXPECT_EQ(steps[2].pointer.fingerId, 1);
  EXPECT_EQ(steps[4].pointer.position, (engine::Vec2{20, 200}));  // half way after 2 of 4 frames
  // The drag fills indices 2 to 7. Its up comes one frame after the four moves: 5 + 4 + 1 = 10.
  EXPECT_EQ(steps[7].frame, 10);
  EXPECT_EQ(steps[7].pointer.kind, PointerEvent::Kind::Up);
  EXPECT_EQ(steps[8].kind, ScriptedInput::Kind::Text);
  EXPECT_EQ(steps[9].key, engine::KeyCode::Backspace);
}

TEST(InputScript, BadScriptsAreRefusedWithTheStepNamed) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The numbers sit at the edges of their types: 2147483649 is one above the last allowed frame,
  // 9223372036854775807 is the greatest signed 64-bit value, so a drag could not add frames to it,
  // and 18446744073709551615 fits only unsigned. 1e39 is a valid double but too large for a float.
  const Case cases[] = {
      {"[", "not valid JSON"},
      {R"({"touches": []})", "needs an \"events\" array"},
      {R"([{"type": "tap", "x": 1, "y": 1}])", "step 0: needs a whole \"frame\""},
      {R"([{"frame": 0, "type": "tap", "x": 1, "y": 1}])", "step 0: needs a whole \"frame\""},
      {R"([{"frame": 2147483649, "type": "tap", "x": 1, "y": 1}])",
       "step 0: needs a whole \"frame\" from 1 to 2147483648"},
      {R"([{"frame": 9223372036854775807, "type": "drag", "from": [1, 1], "to": [2, 2]}])", "needs a whole \"frame\""},
      {R"([{"frame": 18446744073709551615, "type": "tap", "x": 1, "y": 1}])", "needs a whole \"frame\""},
      {R"([{"frame": -1, "type": "tap", "x": 1, "y": 1}])", "needs a whole \"frame\""},
      {R"([{"frame": 1, "type": "down", "x": 1e39, "y": 1}])", "step 0: \"x\" is out of range"},
      {R"([{"frame": 1, "type": "drag", "from": [1, 1], "to": [2, -1e300]}])", "\"to\" is out of range"},
      {R"([{"frame": 1, "type": "tap", "x": 1, "y": 1}, {"frame": 1, "type": "pinch"}])",
       "step 1: unknown type \"pinch\""},
      {R"([{"frame": 1, "type": "down", "x": "left", "y": 1}])", "needs numbers \"x\" and \"y\""},
      {R"([{"frame": 1, "type": "down", "x": 1, "y": 1, "finger": 12}])", "\"finger\" must be 0 to 9"},
      {R"([{"frame": 1, "type": "drag", "from": [1, 1]}])", "a drag needs \"from\" and \"to\""},
      {R"([{"frame": 1, "type": "key", "key": "space"}])", "unknown key \"space\""},
  };
  for (const Case& c : cases) {
    // Starts with one entry, so that both clearing the list and adding to it before the error
    // would show.
    std::vector<ScriptedInput> steps{ScriptedInput{}};
    std::string error;
    EXPECT_FALSE(engine::ParseInputScript(c.text, 300, steps, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
    EXPECT_EQ(steps.size(), 1u) << "a refused script leaves the steps as they were";
  }
}

// GoogleTest wants one fixture class per suite, so the tests that need an engine cannot share the
// InputScript name with the plain ones.
class InputScriptEngineTest : public testing_support::EngineTest {};

TEST_F(InputScriptEngineTest, ScriptedTouchesArriveAtTheirFrames) {
  std::vector<ScriptedInput> steps;
  std::string error;
  ASSERT_TRUE(engine::ParseInputScript(R"([{"frame": 3, "type": "tap", "x": 5, "y": 6},
                                           {"frame": 3, "type": "text", "text": "ok"}])",
                                       100, steps, error));
  engine().input().SetScript(steps);
  // Frames 1 and 2 pass without a touch; the third is the one the script names.
  RunFrames(2);
  EXPECT_EQ(engine().input().touchCount(), 0);
  RunFrames(1);
  ASSERT_EQ(engine().input().touchCount(), 1);
  EXPECT_EQ(engine().input().GetTouch(0).phase, engine::TouchPhase::Began);
  EXPECT_EQ(engine().input().GetTouch(0).position, (engine::Vec2{5, 94}));
  EXPECT_EQ(engine().input().inputString(), "ok");
  // The tap's up is due one frame after its down. An ended touch is still listed for that frame
  // and gone in the next, while typed text lasts for a single frame.
  RunFrames(1);
  EXPECT_EQ(engine().input().GetTouch(0).phase, engine::TouchPhase::Ended);
  EXPECT_EQ(engine().input().inputString(), "");
  RunFrames(1);
  EXPECT_EQ(engine().input().touchCount(), 0);
}

TEST(InputScript, AMissingFileIsReported) {
  std::vector<ScriptedInput> steps;
  std::string error;
  EXPECT_FALSE(engine::LoadInputScript("/nonexistent/touches.json", 100, steps, error));
  EXPECT_NE(error.find("cannot read /nonexistent/touches.json"), std::string::npos);
}

}  // namespace
