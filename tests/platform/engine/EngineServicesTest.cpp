/*
 * Exercises the engine's smaller services through their public calls: random numbers, time,
 * preferences, resources, touch input, screenshots and end-of-frame listeners. Most tests change
 * one service, run whole frames with RunFrames and read the result, because time, input and
 * listeners move on only with a frame. Files go under the fixture's data folder, and log lines are
 * read back through the fixture's log. The random tests need no engine and stand outside the
 * fixture.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

class EngineServicesTest : public testing_support::EngineTest {};

TEST(RandomTest, SameSeedSameDrawsAndSavedStateReplays) {
  engine::Random a(42), b(42);
  // Both generators draw in step, so the first difference stops the test at once.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));

  // The state is taken after 100 draws, so the replay starts from the middle of the sequence and
  // not from the seed.
  const auto saved = a.GetState();
  std::vector<float> first;
  for (int i = 0; i < 20; ++i) first.push_back(a.Range(-1.0f, 1.0f));
  a.SetState(saved);
  // Compared exactly, since the same state must give the same bits and not just close values.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a.Range(-1.0f, 1.0f), first[static_cast<size_t>(i)]);
}

TEST(RandomTest, RangesKeepTheirBounds) {
  engine::Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    // Whole-number ranges leave out the upper bound: 3 to 6 yields 3, 4 and 5, hence the three
    // distinct values expected after the loop. Float ranges may reach their upper bound.
    const int v = r.Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    seen.insert(v);
    const float f = r.Range(1.5f, 2.5f);
    ASSERT_GE(f, 1.5f);
    ASSERT_LE(f, 2.5f);
    const int down = r.Range(5, 2);  // reversed bounds: (2, 5]
    ASSERT_GT(down, 2);
    ASSERT_LE(down, 5);
  }
  EXPECT_EQ(seen.size(), 3u);
  // An empty range returns its bound.
  EXPECT_EQ(r.Range(4, 4), 4);
}

TEST_F(EngineServicesTest, TimeAdvancesBySetDeltaAndScaleOnlyAffectsScaledTime) {
  // Sixty frames make one second in the fixture, so scaled time and the wall clock both advance by
  // 1.
  RunFrames(60);
  EXPECT_EQ(engine().time().frameCount, 60);
  EXPECT_NEAR(engine().time().time, 1.0, 1e-6);
  EXPECT_NEAR(engine().wallClock().Now(), kStartClock + 1.0, 1e-6);
  // A scale of 0 stops scaled time at 1.0, while unscaled time goes on to 2.0.
  engine().time().timeScale = 0;
  RunFrames(60);
  EXPECT_NEAR(engine().time().time, 1.0, 1e-6);
  EXPECT_NEAR(engine().time().unscaledTime, 2.0, 1e-6);
  EXPECT_FLOAT_EQ(engine().time().deltaTime, 0);
}

// A second Prefs object opens the saved file, so the values must come from disk and not from the
// first object's memory.
TEST_F(EngineServicesTest, PreferencesPersistAcrossRunsAndKeepTheirTypes) {
  engine().prefs().SetInt("is_music_enabled", 1);
  engine().prefs().SetFloat("volume", 0.25f);
  engine().prefs().SetString("localization_persistence_key", "English");
  ASSERT_TRUE(engine().prefs().Save());

  engine::Prefs reopened;
  reopened.Open(dataDir() / "prefs.json");
  EXPECT_EQ(reopened.GetInt("is_music_enabled"), 1);
  EXPECT_FLOAT_EQ(reopened.GetFloat("volume"), 0.25f);
  EXPECT_EQ(reopened.GetString("localization_persistence_key"), "English");
  // The key exists but holds a float, and it is not converted to a whole number.
  EXPECT_EQ(reopened.GetInt("volume", -1), -1);  // wrong type: the default
  reopened.DeleteKey("volume");
  EXPECT_FALSE(reopened.HasKey("volume"));
}

TEST_F(EngineServicesTest, CorruptPreferencesAreKeptAsideAndStartEmpty) {
  const auto file = dataDir() / "broken.json";
  std::ofstream(file) << "{ not json";
  engine::Prefs prefs;
  prefs.Open(file);
  EXPECT_FALSE(prefs.HasKey("anything"));
  // The unreadable text is kept under a new name, so opening a damaged file loses nothing.
  EXPECT_TRUE(std::filesystem::exists(dataDir() / "broken.json.corrupt"));
  EXPECT_TRUE(log.Contains("not a JSON object"));
}

// Each unreadable file keeps its own copy: a later one never replaces an
// earlier one, and a folder in the file's place moves aside whole.
TEST_F(EngineServicesTest, EveryUnreadablePreferencesFileIsKeptUnderItsOwnName) {
  const auto file = dataDir() / "prefs.json";
  // Reads the whole file in binary mode, so the comparison sees the exact bytes.
  auto read = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  struct Case {
    const char* kept;
    const char* text;  // null: a folder holding one file
  };
  // The names depend on the order of the rows: each pass must find the earlier copies in place and
  // take the next free number. The second text is valid JSON but an array, which is refused as
  // well.
  const Case cases[] = {
      {"prefs.json.corrupt", "{ not json"}, {"prefs.json.corrupt1", "[1, 2]"}, {"prefs.json.corrupt2", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept);
    // On the first pass there may be no such file; remove then returns false and does not throw.
    std::filesystem::remove(file);  // the fresh file the last case saved
    if (c.text) {
      std::ofstream(file, std::ios::binary) << c.text;
    } else {
      std::filesystem::create_directories(file);
      std::ofstream(file / "inside") << "kept";
    }
    // The first kept name is also the beginning of the later ones, so the log is emptied to make
    // the check below see only this pass.
    log.Clear();
    engine::Prefs prefs;
    prefs.Open(file);
    EXPECT_FALSE(prefs.HasKey("anything"));
    // The bad file is moved, not copied, so nothing stands at the path until Save writes a new
    // one.
    EXPECT_FALSE(std::filesystem::exists(file));
    if (c.text)
      EXPECT_EQ(read(dataDir() / c.kept), c.text);
    else
      EXPECT_EQ(read(dataDir() / c.kept / "inside"), "kept");
    EXPECT_TRUE(log.Contains(c.kept));
    // Saving shows that the path is usable again, even where a folder stood before.
    prefs.SetInt("fresh", 1);
    EXPECT_TRUE(prefs.Save());
  }
  EXPECT_EQ(read(dataDir() / "prefs.json.corrupt"), "{ not json");
}

TEST_F(EngineServicesTest, TextResourcesAndTemplatesByPath) {
  const auto root = dataDir() / "res";
  std::filesystem::create_directories(root / "Data");
  std::ofstream(root / "Data" / "Index.json") << R"({"dataFiles":[]})";
  engine().resources().SetRoot(root);
  EXPECT_EQ(engine().resources().LoadText("Data/Index"), std::optional<std::string>(R"({"dataFiles":[]})"));
  EXPECT_FALSE(engine().resources().LoadText("Data/Missing"));
  // This path would lead back to the existing Index file, so the empty result shows that leaving
  // the root is refused, not that a file is absent.
  EXPECT_FALSE(engine().resources().LoadText("../res/Data/Index"));

  // The factory runs once for each Instantiate and must pass the parent on to Create, or the new
  // object would not hang under the holder.
  engine().resources().RegisterTemplate("Prefabs/Plant", [](GameObject* parent) {
    GameObject* plant = GameObject::Create("Plant", parent);
    GameObject::Create("Leaf", plant);
    return plant;
  });
  GameObject* holder = GameObject::Create("Holder");
  GameObject* a = engine().resources().Instantiate("Prefabs/Plant", holder);
  GameObject* b = engine().resources().Instantiate("Prefabs/Plant", holder);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  // Only direct children count: two plants, without the leaf under each.
  EXPECT_EQ(holder->childCount(), 2u);
  EXPECT_NE(a->Find("Leaf"), nullptr);
  EXPECT_EQ(engine().resources().Instantiate("Prefabs/None"), nullptr);
}

TEST_F(EngineServicesTest, PointerEventsBecomeTouchesWithPhases) {
  auto& input = engine().input();
  // Events wait in the queue until a frame takes them, so each step queues first and then runs one
  // frame.
  input.Queue({engine::PointerEvent::Kind::Down, 0, {10, 10}});
  RunFrames(1);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Began);
  input.Queue({engine::PointerEvent::Kind::Move, 0, {15, 12}});
  RunFrames(1);
  EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Moved);
  // The delta is measured from the last position: (15, 12) - (10, 10) = (5, 2).
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (engine::Vec2{5, 2}));
  // No event arrived in this frame, so the finger counts as resting with its touch kept.
  RunFrames(1);
  EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Stationary);
  input.Queue({engine::PointerEvent::Kind::Up, 0, {15, 12}});
  RunFrames(1);
  EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Ended);
  // Ended is shown for exactly one frame, and then the touch is gone.
  RunFrames(1);
  EXPECT_EQ(input.touchCount(), 0);

  // A tap inside one frame still shows its Began first; a second finger
  // needs multi-touch.
  input.Queue({engine::PointerEvent::Kind::Down, 0, {1, 1}});
  input.Queue({engine::PointerEvent::Kind::Down, 1, {2, 2}});
  // The lift is held back to the next frame, so code that looks once a frame sees both Began and
  // Ended.
  input.Queue({engine::PointerEvent::Kind::Up, 0, {1, 1}});
  RunFrames(1);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Began);
  RunFrames(1);
  EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Ended);
}

TEST_F(EngineServicesTest, ScreenshotIsAPngOfTheScreenSizeShowingTheObjects) {
  GameObject::Create("Island")->SetLocalScale({3, 3, 1});
  GameObject::Create("Hero")->SetLocalPosition({0, 2, 0});
  RunFrames(1);
  const auto file = dataDir() / "shot.png";
  std::string error;
  ASSERT_TRUE(engine().SaveScreenshot(file, error)) << error;

  SDL_Surface* image = IMG_Load(file.c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(image->w, engine().application().screenWidth);
  EXPECT_EQ(image->h, engine().application().screenHeight);
  // A fixed 32-bit format lets each pixel be read as one number, whatever layout the PNG was
  // loaded in.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
  std::set<uint32_t> colours;
  const auto* pixels = static_cast<const uint32_t*>(rgba->pixels);
  // Looks at every 97th pixel, which is enough to meet the shapes without reading the whole image.
  for (int i = 0; i < rgba->w * rgba->h; i += 97) colours.insert(pixels[i]);
  // More than two colours means the background and at least two others were drawn.
  EXPECT_GT(colours.size(), 2u);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(image);
}

TEST_F(EngineServicesTest, ScreenshotsShowNoShapeForACameraButShowItsChildren) {
  // Saves a screenshot, loads it again and counts the colours found in a sample of its pixels. It
  // uses EXPECT, because ASSERT returns without a value and cannot stand in a lambda that returns
  // one.
  auto distinctColours = [&] {
    const auto file = dataDir() / "shot.png";
    std::string error;
    EXPECT_TRUE(engine().SaveScreenshot(file, error)) << error;
    SDL_Surface* image = IMG_Load(file.c_str());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    std::set<uint32_t> colours;
    const auto* pixels = static_cast<const uint32_t*>(rgba->pixels);
    for (int i = 0; i < rgba->w * rgba->h; i += 7) colours.insert(pixels[i]);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(image);
    return colours.size();
  };
  GameObject* eye = GameObject::Create("Eye");
  // Scaled up so that a shape drawn for the camera object would cover plenty of sampled pixels.
  eye->SetLocalScale({4, 4, 1});
  eye->AddComponent<engine::Camera>();
  RunFrames(1);
  EXPECT_EQ(distinctColours(), 1u);  // the background only
  // Leaving out the camera's own shape must not leave out the objects below it.
  GameObject::Create("Hero", eye);
  RunFrames(1);
  EXPECT_GT(distinctColours(), 1u);
}

TEST_F(EngineServicesTest, EndOfFrameListenersAreDistinctByIdentity) {
  int calls = 0;
  struct Counter {
    int* calls;
    void Hit() { ++*calls; }
  } counter{&calls};
  engine().AddEndOfFrameListener(engine::Action(&counter, &Counter::Hit));
  // An action is recognised by its object and method, so this second, separately built one counts
  // as the same listener and adds no second call.
  engine().AddEndOfFrameListener(engine::Action(&counter, &Counter::Hit));
  RunFrames(1);
  EXPECT_EQ(calls, 1);
  // For the same reason a newly built action is enough to remove the one added above.
  engine().RemoveEndOfFrameListener(engine::Action(&counter, &Counter::Hit));
  RunFrames(1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
