/*
 * Checks how an orthographic camera turns screen pixels, viewport fractions and world points into
 * one another, and how the engine picks its main and UI cameras. Tests set a screen size and build
 * cameras through the shared fixture, then compare conversions within a small tolerance. Selection
 * tests change a camera's flag, role or enabled state and run a frame where the engine has to
 * catch up. The file-based fixture adds a resource root and the scene format, so a camera written
 * as JSON can be built and inspected like the others.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/EngineTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFormat.h"
#include "platform/engine/TypeRegistry.h"
#include "support/EngineFixture.h"

using engine::Camera;
using engine::GameObject;
using engine::Vec3;

namespace {

class CameraTest : public testing_support::EngineTest {
 protected:
  // Builds a new object for each camera, so several calls in one test give independent cameras.
  // The returned pointer is borrowed: tests end a camera's life through the engine, never with
  // delete.
  Camera* MakeCamera(Vec3 position, float size, float rotation = 0) {
    GameObject* o = GameObject::Create("Camera");
    o->SetPosition(position);
    o->SetRotation(rotation);
    auto* c = o->AddComponent<Camera>();
    c->SetOrthographicSize(size);
    return c;
  }
  // Sets the size that the aspect is derived from, so tests with pixel expectations call it first.
  // 1000 by 500 gives an aspect of 2.
  void Screen(int w, int h) {
    engine().application().screenWidth = w;
    engine().application().screenHeight = h;
  }
};

// The tolerance is absolute, because rotated conversions and pixel values near 1000 lose a little
// float precision.
void ExpectNearCamera(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

}  // namespace

TEST_F(CameraTest, SizeFiveOnAThousandByFiveHundredScreenSeesTwentyByTen) {
  Screen(1000, 500);
  Camera* c = MakeCamera({0, 0, -10}, 5);
  EXPECT_FLOAT_EQ(c->aspect(), 2.0f);
  // Size is half the visible height: the height is 2 * 5 = 10 and the width 10 * 2 = 20.
  EXPECT_FLOAT_EQ(c->viewSize().x, 20.0f);
  EXPECT_FLOAT_EQ(c->viewSize().y, 10.0f);
  // Pixel (0, 0) is the lower left corner, and z is the distance in front of the camera, so -10 +
  // 10 lands on world z 0.
  ExpectNearCamera(c->ScreenToWorldPoint({0, 0, 10}), {-10, -5, 0});
  ExpectNearCamera(c->ScreenToWorldPoint({1000, 500, 10}), {10, 5, 0});
  // The viewport runs from 0 to 1 across the screen while z stays a depth in world units.
  ExpectNearCamera(c->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10});
  // A set aspect overrides the screen's: the width becomes 10 * 1 until ResetAspect brings back
  // the 2 from 1000 by 500.
  c->SetAspect(1);
  EXPECT_FLOAT_EQ(c->viewSize().x, 10.0f);
  c->ResetAspect();
  EXPECT_FLOAT_EQ(c->viewSize().x, 20.0f);
}

TEST_F(CameraTest, ScreenToWorldAndBackRoundTrips) {
  struct Case {
    Vec3 cameraPosition;
    float size;
    float rotation;
    Vec3 screen;
  };
  // The rows move, resize and turn the camera. The last one uses depth 4, so its point lies on z
  // -6 and not on the z 0 plane of the others.
  const Case cases[] = {
      {{0, 0, -10}, 5, 0, {250, 125, 10}},
      {{3, -7, -10}, 2.5f, 0, {999, 1, 10}},
      {{-4, 2, -20}, 8, 30, {123, 456, 20}},
      {{0, 0, -10}, 5, 90, {500, 250, 4}},
  };
  Screen(1000, 500);
  for (const Case& k : cases) {
    SCOPED_TRACE("rotation " + std::to_string(k.rotation));
    Camera* c = MakeCamera(k.cameraPosition, k.size, k.rotation);
    // World is the pivot: the later lines return from it to pixels directly and by way of the
    // viewport, so an error in one path shows against the other.
    const Vec3 world = c->ScreenToWorldPoint(k.screen);
    ExpectNearCamera(c->WorldToScreenPoint(world), k.screen);
    const Vec3 viewport = c->WorldToViewportPoint(world);
    ExpectNearCamera(c->ViewportToWorldPoint(viewport), world);
    ExpectNearCamera(c->ViewportToScreenPoint(viewport), k.screen);
    ExpectNearCamera(c->ScreenToViewportPoint(k.screen), viewport);
  }
}

TEST_F(CameraTest, DepthInFrontOfTheCameraLandsOnTheWorldPlane) {
  Screen(540, 960);
  Camera* c = MakeCamera({2, 3, -10}, 5);
  // The screen centre at depth 10 from a camera at z -10 is the point under it on z = 0.
  ExpectNearCamera(c->ScreenToWorldPoint({270, 480, 10}), {2, 3, 0});
  // A camera turned a quarter left sees the world's +x below its centre.
  c->gameObject()->SetRotation(90);
  // The point is one unit to the right of the camera's position. With a view height of 10 the turn
  // puts it a tenth of the screen below the centre, at y 0.4, and leaves x at 0.5.
  const Vec3 v = c->WorldToViewportPoint({3, 3, 0});
  EXPECT_NEAR(v.x, 0.5f, 1e-4f);
  EXPECT_LT(v.y, 0.5f);
}

TEST_F(CameraTest, TheMainCameraIsFoundAndDrivesTheEnginesView) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* plain = MakeCamera({0, 0, -10}, 5);
  // The first camera does not become main by itself; SetMain has to mark one.
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* main = MakeCamera({4, -2, -10}, 7);
  main->SetMain(true);
  EXPECT_EQ(Camera::main(), main);
  EXPECT_EQ(Camera::allCameras().size(), 2u);

  // The view takes its centre and size from the main camera during a frame, so each change below
  // is followed by RunFrames before it is read.
  RunFrames(1);
  EXPECT_EQ(engine().view().center, (engine::Vec2{4, -2}));
  EXPECT_EQ(engine().view().orthographicSize, 7.0f);
  main->gameObject()->SetPosition({1, 1, -10});
  main->SetOrthographicSize(3);
  RunFrames(1);
  EXPECT_EQ(engine().view().center, (engine::Vec2{1, 1}));
  EXPECT_EQ(engine().view().orthographicSize, 3.0f);

  // Disabling takes effect for main() at once, without a frame, and the unmarked camera does not
  // step in.
  main->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Destroy is followed by a frame before the count. The zero also shows that a disabled camera,
  // whose object still exists, is not listed.
  engine().Destroy(plain->gameObject());
  RunFrames(1);
  EXPECT_EQ(Camera::allCameras().size(), 0u);
}

TEST_F(CameraTest, EnsureMainMakesOneThatOutlivesSceneLoads) {
  // With no main camera, EnsureMain creates one at z -10 in the persistent scene. The second call
  // below must return that same camera instead of adding another.
  Camera* made = Camera::EnsureMain();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Camera::main(), made);
  EXPECT_EQ(made->gameObject()->position(), (Vec3{0, 0, -10}));
  EXPECT_EQ(made->gameObject()->scene(), engine().scenes().persistent());
  EXPECT_EQ(Camera::EnsureMain(), made);
}

TEST_F(CameraTest, TheUiCameraIsFoundByItsRole) {
  Camera* world = MakeCamera({0, 0, -10}, 5);
  world->SetMain(true);
  Camera* ui = MakeCamera({0, 0, -100}, 5);
  // Role and main mark are looked up separately, so giving one camera the UI role leaves the other
  // one main.
  ui->SetRole(engine::CameraRole::UI);
  EXPECT_EQ(Camera::ui(), ui);
  EXPECT_EQ(Camera::main(), world);
}

namespace {

// Adds what is needed to build cameras from files: registered component types, a resource root
// inside the test's data folder and an installed scene format.
class CameraFileTest : public CameraTest {
 protected:
  // The base SetUp runs first because the lines after it already use the engine.
  void SetUp() override {
    CameraTest::SetUp();
    engine::RegisterTypes(engine::TypeRegistry::Global());
    engine().resources().SetRoot(dataDir() / "res");
    format = engine::SceneFormat::Install(engine());
  }
  // Wraps the given component text in a one-object file. The text is pasted in unescaped, so it
  // must be valid JSON, with commas between several components.
  void Write(const std::string& path, const std::string& components) {
    const auto file = dataDir() / "res" / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test instantiates it.
    std::ofstream(file) << R"({"object": {"name": "Eye", "components": [)" << components << "]}}";
  }
  // Kept so that a test can call Instantiate on the format itself and read the error text.
  std::shared_ptr<engine::SceneFormat> format;
};

}  // namespace

TEST_F(CameraFileTest, AFileCameraTakesItsRoleSizeAndBackgroundAndIsNotMain) {
  // A main camera exists before the load, so the last check can tell that the file's camera did
  // not replace it.
  Camera* world = Camera::EnsureMain();
  Write("Templates/UICamera",
        R"({"component": "Camera", "role": "UI", "orthographicSize": 7, "backgroundColor": "#102030"})");
  // The name leaves out the Templates folder and the extension under which the file was written.
  GameObject* o = engine().resources().Instantiate("UICamera", nullptr);
  ASSERT_NE(o, nullptr);
  auto* camera = o->GetComponent<Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->role(), engine::CameraRole::UI);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 7);
  // Each pair of hex digits is one channel: 10 is 16, 20 is 32, 30 is 48. Alpha is not given and
  // becomes 255.
  EXPECT_EQ(camera->backgroundColor(), (engine::Color{16, 32, 48, 255}));
  EXPECT_EQ(Camera::ui(), camera);
  EXPECT_EQ(Camera::main(), world);
}

TEST_F(CameraFileTest, AnUnknownRoleFailsNamingTheField) {
  Write("Templates/Odd", R"({"component": "Camera", "role": "Sideways"})");
  std::string error;
  EXPECT_EQ(format->Instantiate("Odd", nullptr, error), nullptr);
  EXPECT_NE(error.find("\"role\""), std::string::npos) << error;
  // The failed build must not leave a half-made UI camera behind.
  EXPECT_EQ(Camera::ui(), nullptr);
}
