/*
 * Plays small JSON clips on game objects and checks the values they drive, the events they raise
 * and the errors they report. The fixture writes clip files to a temporary resource directory, and
 * each test adds them to an Animation and moves time on with RunFrames. Each frame lasts a quarter
 * of a second, so expected values follow from the number of frames and the linear keys. Playback
 * state is checked beside the values, since clips can loop, queue, fade or stop.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

using engine::Animation;
using engine::AnimationClip;
using engine::ClipFormatError;
using engine::GameObject;

namespace {

// x scale 0 to 1 over a second; y position 0 to 2 over half a second.
constexpr const char* kPulse = R"({
  "wrapMode": "loop",
  "curves": [
    {"property": "localScale.x", "keys": [{"time": 0, "value": 0, "mode": "linear"}, {"time": 1, "value": 1}]},
    {"property": "localPosition.y", "keys": [{"time": 0, "value": 0, "mode": "linear"}, {"time": 0.5, "value": 2}]}
  ]
})";

// Has no wrapMode and so plays once, turning 180 degrees a second. Its events sit at 0.25 and 0.5,
// exactly where the first and second frames end.
constexpr const char* kOnce = R"({
  "curves": [{"property": "localRotation", "keys": [{"time": 0, "value": 0, "mode": "linear"}, {"time": 0.5, "value": 90}]}],
  "events": [{"time": 0.25, "function": "Half", "argument": "mid"}, {"time": 0.5, "function": "End"}]
})";

class Receiver final : public engine::Component, public engine::IAnimationEventReceiver {
 public:
  // The colon is written even when there is no argument, so the End event is recorded as "End:".
  void OnAnimationEvent(const engine::AnimationEvent& e) override { calls.push_back(e.function + ":" + e.argument); }
  std::vector<std::string> calls;
};

class Fill final : public engine::Component, public engine::IAnimatedPropertyTarget {
 public:
  bool HasAnimatedProperty(std::string_view p) const override { return p == "fillAmount"; }
  void SetAnimatedProperty(std::string_view, float v) override { fill = v; }
  // Starts outside the 0 to 1 range of the test clip, so a value that was never driven stands out.
  float fill = -1;
};

class AnimationTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // The base must come first, as the lines below use the engine and backend it prepares.
    EngineTest::SetUp();
    resources_ = testing_support::MakeTempDir("clips");
    engine().resources().SetRoot(resources_);
    Write("Animations/Pulse", kPulse);
    Write("Animations/Once", kOnce);
    // A quarter is exact in binary, so sums of frames land exactly on key times such as 0.5 and 1.
    backend().SetFrameDelta(0.25);
  }
  void TearDown() override {
    // The engine goes down before its resource directory is deleted.
    EngineTest::TearDown();
    std::error_code ec;
    // With the error_code overload a failed removal does not throw out of the teardown.
    std::filesystem::remove_all(resources_, ec);
  }
  void Write(const std::string& path, const std::string& text) {
    const auto file = resources_ / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on file before any
    // clip is loaded. An existing file is replaced.
    std::ofstream(file) << text;
  }
  // Hands the object back through the reference and returns its player. Pulse is added first and
  // thereby becomes the default clip. The checks are EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  Animation* Player(GameObject*& object) {
    object = GameObject::Create("Animated");
    auto* anim = object->AddComponent<Animation>();
    EXPECT_TRUE(anim->AddClip("Animations/Pulse"));
    EXPECT_TRUE(anim->AddClip("Animations/Once"));
    return anim;
  }

  std::filesystem::path resources_;
};

}  // namespace

TEST_F(AnimationTest, ClipLengthIsItsLastKeysTime) {
  GameObject* o = nullptr;
  Animation* anim = Player(o);
  ASSERT_NE(anim->GetClip("Pulse"), nullptr);
  // The curves end at 1 and 0.5; the later one sets the length.
  EXPECT_FLOAT_EQ(anim->GetClip("Pulse")->length(), 1.0f);
  EXPECT_FLOAT_EQ(anim->GetClip("Once")->length(), 0.5f);
  EXPECT_EQ(anim->GetClip("Pulse")->wrapMode(), engine::ClipWrapMode::Loop);
  EXPECT_EQ(anim->GetClip("Missing"), nullptr);
  EXPECT_EQ(anim->defaultClip(), "Pulse");
}

TEST_F(AnimationTest, ALoopingClipWrapsAndPlaysOn) {
  GameObject* o = nullptr;
  Animation* anim = Player(o);
  ASSERT_TRUE(anim->Play("Pulse"));
  // Play applies the clip's first values at once, without waiting for a frame.
  EXPECT_EQ(o->localScale().x, 0.0f);
  RunFrames(3);
  EXPECT_FLOAT_EQ(o->localScale().x, 0.75f);
  EXPECT_FLOAT_EQ(o->localPosition().y, 2.0f);  // its shorter curve holds its end
  // Five frames make 1.25 seconds, which wraps to 0.25. There x is 0.25, and y is halfway along
  // its half-second curve, at 1.
  RunFrames(2);
  EXPECT_FLOAT_EQ(o->localScale().x, 0.25f);
  EXPECT_FLOAT_EQ(o->localPosition().y, 1.0f);
  EXPECT_TRUE(anim->IsPlaying("Pulse"));
}

TEST_F(AnimationTest, AQueuedClipStartsWhenTheCurrentEnds) {
  GameObject* o = nullptr;
  Animation* anim = Player(o);
  anim->Play("Once");
  ASSERT_TRUE(anim->PlayQueued("Pulse"));
  EXPECT_TRUE(anim->IsPlaying("Once"));
  RunFrames(1);
  EXPECT_FLOAT_EQ(o->localRotation(), 45.0f);
  RunFrames(1);  // Once ends on its last frame; Pulse starts from its first
  EXPECT_FLOAT_EQ(o->localRotation(), 90.0f);
  EXPECT_TRUE(anim->IsPlaying("Pulse"));
  EXPECT_EQ(o->localScale().x, 0.0f);
  // Pulse counts from its own start, so this single frame puts it at 0.25 seconds.
  RunFrames(1);
  EXPECT_FLOAT_EQ(o->localScale().x, 0.25f);
}

TEST_F(AnimationTest, AOnceClipStopsOnItsLastFrame) {
  GameObject* o = nullptr;
  Animation* anim = Player(o);
  anim->Play("Once");
  // The third frame goes past the half-second end, and the rotation must stay at the last key
  // instead of overshooting or resetting.
  RunFrames(3);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(o->localRotation(), 90.0f);
}

TEST_F(AnimationTest, PlayDropsTheQueueAndStopForgetsEverything) {
  GameObject* o = nullptr;
  Animation* anim = Player(o);
  anim->Play("Once");
  anim->PlayQueued("Pulse");
  // Playing again drops the queued Pulse; otherwise it would be running after the two frames that
  // finish Once.
  anim->Play("Once");
  RunFrames(2);
  EXPECT_FALSE(anim->isPlaying());

  anim->Play("Once");
  anim->PlayQueued("Pulse");
  anim->Stop();
  RunFrames(3);
  EXPECT_FALSE(anim->isPlaying());

  anim->Play("Once");
  anim->PlayQueued("Pulse");
  // Stopping by name ends only that clip, so the queued one starts immediately, with no frame
  // between; Stop without a name above also clears the queue.
  anim->Stop("Once");  // the queue moves on
  EXPECT_TRUE(anim->IsPlaying("Pulse"));
}

TEST_F(AnimationTest, EventsReachTheObjectsReceiversAtTheirTimes) {
  GameObject* o = nullptr;
  Animation* anim = Player(o);
  auto* receiver = o->AddComponent<Receiver>();
  anim->Play("Once");
  RunFrames(1);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Half:mid"}));
  // The first of these frames reaches End at 0.5. The second must add nothing, as each event fires
  // once per play.
  RunFrames(2);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Half:mid", "End:"}));
}

TEST_F(AnimationTest, AnEventWithoutReceiverIsReported) {
  GameObject* o = nullptr;
  Animation* anim = Player(o);
  anim->Play("Once");
  RunFrames(1);
  EXPECT_TRUE(log.Contains("Animation event \"Half\" of clip \"Once\" on \"Animated\" has no receiver"));
}

TEST_F(AnimationTest, NamedPropertiesAndChildPathsAreDriven) {
  // Paths are relative to the object that holds the Animation, and "Fill/Knob" goes down two
  // levels. The fillAmount property is not a transform value, so it is offered to a component that
  // says it has it.
  Write("Animations/Bar", R"({"curves": [
    {"path": "Fill", "property": "fillAmount", "keys": [{"time": 0, "value": 0, "mode": "linear"}, {"time": 1, "value": 1}]},
    {"path": "Fill/Knob", "property": "localPosition.x", "keys": [{"time": 0, "value": 0, "mode": "linear"}, {"time": 1, "value": 4}]}
  ]})");
  GameObject* bar = GameObject::Create("Bar");
  GameObject* fillObject = GameObject::Create("Fill", bar);
  GameObject* knob = GameObject::Create("Knob", fillObject);
  auto* fill = fillObject->AddComponent<Fill>();
  auto* anim = bar->AddComponent<Animation>();
  ASSERT_TRUE(anim->AddClip("Animations/Bar"));
  anim->Play();
  // Half a second into one-second curves: 0.5 of the fill and 2 of the knob's 4 units.
  RunFrames(2);
  EXPECT_FLOAT_EQ(fill->fill, 0.5f);
  EXPECT_FLOAT_EQ(knob->localPosition().x, 2.0f);
}

TEST_F(AnimationTest, TimeScaleZeroHoldsAClip) {
  GameObject* o = nullptr;
  Animation* anim = Player(o);
  anim->Play("Once");
  engine().time().timeScale = 0;
  // Ten unscaled frames would be 2.5 seconds, far past the clip's end, so any progress would show.
  RunFrames(10);
  EXPECT_TRUE(anim->IsPlaying("Once"));
  EXPECT_EQ(o->localRotation(), 0.0f);
}

TEST_F(AnimationTest, ActivationPlaysTheDefaultClipAndDeactivationStopsIt) {
  GameObject* o = GameObject::Create("Effect");
  o->SetActive(false);
  auto* anim = o->AddComponent<Animation>();
  anim->AddClip("Animations/Once");
  // The component was added while the object was inactive, so this activation is what starts the
  // clip, before any frame runs.
  o->SetActive(true);
  EXPECT_TRUE(anim->IsPlaying("Once"));
  o->SetActive(false);
  EXPECT_FALSE(anim->isPlaying());

  // Clips added after the component was enabled still play on start.
  GameObject* late = GameObject::Create("Late");
  auto* lateAnim = late->AddComponent<Animation>();
  lateAnim->AddClip("Animations/Pulse");
  // The object was active before it had a clip, so the automatic play happens only once the frame
  // runs.
  RunFrames(1);
  EXPECT_TRUE(lateAnim->IsPlaying("Pulse"));
}

TEST_F(AnimationTest, PlayingAClipItDoesNotHoldFailsAndSaysSo) {
  GameObject* o = nullptr;
  Animation* anim = Player(o);
  // Both calls return false for an unknown name, and the log names the object as well as the clip.
  EXPECT_FALSE(anim->Play("Open"));
  EXPECT_FALSE(anim->PlayQueued("Open"));
  EXPECT_TRUE(log.Contains("Clip player of \"Animated\" holds no clip \"Open\""));
}

TEST_F(AnimationTest, AMalformedClipFileGivesAClearErrorNamingTheFile) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Reasons give the curve, key or event by its index from zero, and a curve's property too once
  // it is known. The value 1e300 fits a double but not a float, and -1e39 shows that the float
  // limit holds on the negative side.
  const Case cases[] = {
      {"{\"curves\": [", "not valid JSON"},
      {"[1, 2]", "must be a JSON object"},
      {R"({"wrapMode": "pingpong"})", "\"wrapMode\" must be \"once\" or \"loop\""},
      {R"({"curves": [{"keys": []}]})", "curve 0 needs a \"property\""},
      {R"({"curves": [{"property": "alpha", "keys": [{"time": 0}]}]})",
       "curve 0 (\"alpha\"): key 0 needs \"time\" and \"value\""},
      {R"({"events": [{"time": 0.1}]})", "event 0 needs a \"function\""},
      // Beyond a double: the JSON reader's own range error must not escape.
      {R"({"events": [{"time": 1e400, "function": "F"}]})", "not valid JSON"},
      // Beyond a float.
      {R"({"events": [{"time": 1e300, "function": "F"}]})", "event 0: \"time\" is out of range"},
      {R"({"curves": [{"property": "alpha", "keys": [{"time": 0, "value": -1e39}]}]})",
       "curve 0 (\"alpha\"): key 0: \"value\" is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each round overwrites the same file, so a failed load must not be remembered or later cases
    // would repeat an earlier reason.
    Write("Animations/Broken", c.text);
    std::string error;
    EXPECT_EQ(AnimationClip::Load("Animations/Broken", error), nullptr);
    const std::string file = (resources_ / "Animations/Broken.json").string();
    EXPECT_NE(error.find("Animation clip " + file + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }

  GameObject* o = nullptr;
  Animation* anim = Player(o);
  // Clears what the setup logged, so that the message found next comes from this AddClip. The file
  // still holds the text of the last case.
  log.Clear();
  EXPECT_FALSE(anim->AddClip("Animations/Broken"));
  EXPECT_TRUE(log.Contains("Broken.json"));
  // A failed AddClip leaves the clips already held in place.
  EXPECT_EQ(anim->clipCount(), 2u);
  EXPECT_FALSE(anim->AddClip("Animations/Nowhere"));
  EXPECT_TRUE(log.Contains("No animation clip at resource path \"Animations/Nowhere\""));
}

// Needs no engine: Parse works on text alone, and the last argument serves as the source named in
// the message.
TEST(AnimationClip, ParseThrowsAFormatErrorNamingItsSource) {
  EXPECT_THROW(AnimationClip::Parse("{", "X", "clips/X.json"), ClipFormatError);
  try {
    AnimationClip::Parse(R"({"curves": {}})", "X", "clips/X.json");
    FAIL();
  } catch (const ClipFormatError& e) {
    EXPECT_EQ(std::string(e.what()), "Animation clip clips/X.json: \"curves\" must be an array");
  }
}

TEST_F(AnimationTest, TheClipsFieldLoadsEachResourceAndSkipsAMissingOne) {
  GameObject* object = GameObject::Create("Animated");
  auto* anim = object->AddComponent<Animation>();
  // Setting the field still succeeds when one path cannot be loaded. That path is dropped from
  // clipPaths, and the others keep their order.
  EXPECT_TRUE(anim->Set(
      "clips", engine::FieldValue(engine::FieldValue::List{"Animations/Once", "Animations/Gone", "Animations/Pulse"})));
  EXPECT_TRUE(anim->Set("playAutomatically", false));
  EXPECT_EQ(anim->clipPaths(), (std::vector<std::string>{"Animations/Once", "Animations/Pulse"}));
  EXPECT_NE(anim->GetClip("Once"), nullptr);
  EXPECT_NE(anim->GetClip("Pulse"), nullptr);
  EXPECT_TRUE(log.Contains("Animations/Gone")) << "the missing clip is named";
  EXPECT_FALSE(anim->playAutomatically);
}

TEST_F(AnimationTest, ACrossFadeBlendsFromTheCurrentValuesIntoTheClip) {
  GameObject* o = nullptr;
  Animation* anim = Player(o);
  o->SetLocalScale({4, 1, 1});
  o->SetLocalRotation(350);
  // The fade weight is elapsed time over fade length, so one frame gives 0.25 / 0.5 = 0.5 and x
  // becomes 4 - 3.75 * 0.5 = 2.125.
  ASSERT_TRUE(anim->CrossFade("Pulse", 0.5f));
  EXPECT_FLOAT_EQ(o->localScale().x, 4.0f);  // where it stood
  RunFrames(1);                              // clip at 0.25, half faded
  EXPECT_FLOAT_EQ(o->localScale().x, 4.0f + (0.25f - 4.0f) * 0.5f);
  RunFrames(1);  // fully in the clip
  EXPECT_FLOAT_EQ(o->localScale().x, 0.5f);
  ASSERT_TRUE(anim->CrossFade("Once", 0.5f));
  // The result, 377.5, is above 360: the blended angle is not wrapped back.
  RunFrames(1);  // 350 turns the short way, 55 degrees, to the clip's 45: half of it
  EXPECT_NEAR(o->localRotation(), 350.0f + 27.5f, 1e-3f);
  // A fade to an unknown clip fails without disturbing the clip that is playing.
  EXPECT_FALSE(anim->CrossFade("Missing", 0.5f));
  EXPECT_TRUE(anim->IsPlaying("Once"));
}
