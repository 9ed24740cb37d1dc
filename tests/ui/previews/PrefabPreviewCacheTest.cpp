/*
 * Checks the path from a request for a preview to a finished texture. PrefabPreviewCache lends
 * handles, queues operations and shares one texture per template path; PrefabPreviewGenerator
 * draws a copy of the template; ObjectPreview picks a configured sprite or such a texture and
 * shows it. Renders finish as frames run, so tests ask first, call RunFrames and then look at what
 * the callbacks received. Letting go of a handle lowers the entry's usage count, and the unused
 * texture lingers for ten seconds.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiFixture.h"
#include "ui/previews/ObjectPreview.h"
#include "ui/previews/PrefabPreviewCache.h"
#include "ui/previews/PrefabPreviewGenerator.h"
#include "ui/previews/PrefabPreviewOperation.h"

using engine::GameObject;

namespace {

// Templates drawn as placeholders: "Test/Square" one unit square, "Test/Wide"
// three times as wide as high, "Test/Empty" nothing at all.
class PrefabPreviewTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterBox("Test/Square", {1, 1, 1});
    RegisterBox("Test/Wide", {3, 1, 1});
    engine().resources().RegisterTemplate("Test/Empty", [](GameObject* parent) {
      GameObject* o = GameObject::Create("Empty", parent);
      o->AddComponent<engine::Camera>();  // draws no shape
      return o;
    });
  }
  void TearDown() override {
    // Contexts is one shared instance, so it is reset here lest one test's state reach the next.
    Contexts::sharedInstance().Reset();
    UiTest::TearDown();
  }
  // The object gets no shape of its own and is drawn as a placeholder, so the scale alone sets the
  // proportions: {3, 1, 1} gives a picture three times as wide as high.
  void RegisterBox(const std::string& path, engine::Vec3 scale) {
    engine().resources().RegisterTemplate(path, [scale](GameObject* parent) {
      GameObject* o = GameObject::Create("Box", parent);
      o->SetLocalScale(scale);
      return o;
    });
  }

  // A handle whose callback records every texture it is given.
  struct Recorded {
    TextureHandle* handle = nullptr;
    std::vector<engine::TexturePtr> textures;
  };
  Recorded& Ask(const std::string& path, int width, int height) {
    Recorded& r = recorded.emplace_back();
    // With a texture already cached, the callback runs inside GetPreview, before r.handle is
    // assigned; it may therefore use only the texture list.
    r.handle = PrefabPreviewCache::Instance().GetPreview(
        {path, {width, height}}, [&r](const engine::TexturePtr& texture) { r.textures.push_back(texture); });
    return r;
  }
  // True while a render is active or waiting. Checked right after a request, it tells whether that
  // request caused work or was served from the cache.
  static bool Rendering() {
    const PrefabPreviewCache& cache = PrefabPreviewCache::Instance();
    return cache.activeOperation() || !cache.operationQueue().empty();
  }

  // A deque, because the callbacks hold references to its elements: emplace_back on a deque leaves
  // existing elements in place, while a growing vector would move them and leave the references
  // dangling.
  std::deque<Recorded> recorded;
};

TEST_F(PrefabPreviewTest, ATextureIsRenderedOnceAndRenderedAgainOnlyForALargerRequest) {
  Recorded& first = Ask("Test/Square", 80, 80);
  EXPECT_TRUE(first.textures.empty()) << "the render waits for the end of the frame";
  RunFrames(1);
  ASSERT_EQ(first.textures.size(), 1u);
  EXPECT_EQ(first.textures[0]->width(), 80);
  EXPECT_EQ(first.textures[0]->height(), 80);
  EXPECT_FALSE(Rendering());

  // Larger in width but not in height: the texture there is, at once.
  Recorded& wider = Ask("Test/Square", 120, 60);
  EXPECT_FALSE(Rendering());
  ASSERT_EQ(wider.textures.size(), 1u);
  EXPECT_EQ(wider.textures[0], first.textures[0]);

  // Larger both ways: one new render that every user gets.
  Recorded& larger = Ask("Test/Square", 120, 120);
  EXPECT_TRUE(Rendering());
  ASSERT_EQ(larger.textures.size(), 1u) << "the old texture until the new one is ready";
  RunFrames(1);
  // Each of the three got 80x80 first and now 120x120, including the one that asked for only 80: a
  // replaced texture is passed on to the earlier users as well.
  for (const Recorded* r : {&first, &wider, &larger}) {
    ASSERT_EQ(r->textures.size(), 2u);
    EXPECT_EQ(r->textures.back()->width(), 120);
    EXPECT_EQ(r->textures.back()->height(), 120);
  }
  const CacheData& entry = PrefabPreviewCache::Instance().Cache().at("Test/Square");
  // Counts handles, not sizes or renders: three requests, none returned.
  EXPECT_EQ(entry.UsageCount(), 3u);
  EXPECT_EQ(entry.Definition().size, (engine::Vec2Int{120, 120}));
}

TEST_F(PrefabPreviewTest, AWaitingRenderGrowsWhileARunningOneIsFollowedByANewRender) {
  // With nothing else to do, the first request becomes the active operation at once and never
  // shows up in the queue, hence the queue size of 1 further down.
  Ask("Test/Wide", 50, 50);      // running
  Ask("Test/Square", 40, 40);    // waiting
  Ask("Test/Square", 100, 100);  // raises the waiting one
  const PrefabPreviewCache& cache = PrefabPreviewCache::Instance();
  ASSERT_EQ(cache.operationQueue().size(), 1u);
  EXPECT_EQ(cache.operationQueue()[0].size, (engine::Vec2Int{100, 100}));
  Ask("Test/Wide", 90, 90);  // the running render is too small now
  // The active 50x50 render is left as it is; 90x90 joins the queue behind the square, so the
  // order of requests holds.
  ASSERT_EQ(cache.operationQueue().size(), 2u);
  EXPECT_EQ(cache.operationQueue()[1].prefabPath, "Test/Wide");

  // One render a frame, in request order.
  RunFrames(1);
  // One frame finished the 50x50 render and moved the next operation up. Two more frames are
  // needed, for the square and for the 90x90.
  EXPECT_EQ(cache.activeOperation()->prefabPath, "Test/Square");
  RunFrames(2);
  EXPECT_FALSE(Rendering());
  // Indices follow the calls to Ask: entry 1 wanted 40x40 but shares the render that was raised to
  // 100x100.
  EXPECT_EQ(recorded[1].textures.back()->width(), 100);
  EXPECT_EQ(recorded[3].textures.back()->width(), 90);
  EXPECT_EQ(recorded[0].textures.size(), 2u) << "50 wide, then 90";
}

TEST_F(PrefabPreviewTest, AnUnusedTextureGoesAfterTenSecondsOfRealTime) {
  // If the expiry ran on game time, it would never come in this test.
  engine().time().timeScale = 0;  // game time stands still; real time runs
  Recorded& r = Ask("Test/Square", 64, 64);
  RunFrames(1);
  PrefabPreviewCache& cache = PrefabPreviewCache::Instance();
  cache.ReturnHandle(r.handle);
  RunFrames(300);  // 5 s
  ASSERT_TRUE(cache.Cache().contains("Test/Square"));
  // Taken again before the end: kept, and its clock starts over when let go.
  Recorded& again = Ask("Test/Square", 64, 64);
  // The texture arrived during the call itself, with no frame run in between.
  EXPECT_EQ(again.textures.size(), 1u);
  EXPECT_FALSE(Rendering());
  cache.ReturnHandle(again.handle);
  // At 60 frames a second 590 frames are about 9.8 s, just short of the limit, and the 20 below
  // bring it to about 10.2 s. Had the clock not started over, the earlier 300 frames would make
  // 14.8 s and the entry would be gone already.
  RunFrames(590);
  EXPECT_TRUE(cache.Cache().contains("Test/Square"));
  RunFrames(20);
  EXPECT_FALSE(cache.Cache().contains("Test/Square"));
}

TEST_F(PrefabPreviewTest, HandlesAreNumberedAndReturningOneTwiceChangesNothing) {
  TextureHandle* a = Ask("Test/Square", 10, 10).handle;
  TextureHandle* b = Ask("Test/Square", 10, 10).handle;
  EXPECT_EQ(a->id, 1);
  EXPECT_EQ(b->id, 2);
  PrefabPreviewCache& cache = PrefabPreviewCache::Instance();
  cache.ReturnHandle(a);
  // A returned handle is blanked but its memory stays with the pool, so it can still be read here.
  EXPECT_EQ(a->id, -1);
  EXPECT_TRUE(a->definition.prefabPath.empty());
  // If this second return put the handle into the pool again, c and d would be the same pointer
  // and two users would share one handle. Lowering the count twice would also show, in the last
  // check.
  cache.ReturnHandle(a);
  TextureHandle* c = Ask("Test/Square", 10, 10).handle;
  TextureHandle* d = Ask("Test/Square", 10, 10).handle;
  EXPECT_EQ(c, a) << "the pool lends the returned handle again";
  EXPECT_NE(d, a) << "but only once";
  // The users left are b, c and d.
  EXPECT_EQ(cache.Cache().at("Test/Square").UsageCount(), 3u);
}

TEST_F(PrefabPreviewTest, TheRenderKeepsTheTemplatesAspectInsideTheRequestedSize) {
  struct Case {
    const char* path;
    int width, height;
    int expectWidth, expectHeight;
  };
  // The tighter side decides. At 300x50 the height limits a 3:1 template, giving 50 * 3 = 150
  // wide; at 30x90 the width does, giving 30 / 3 = 10 high. The texture is cut to that size, not
  // padded to the request.
  for (const Case& c : {Case{"Test/Wide", 90, 90, 90, 30}, Case{"Test/Wide", 30, 90, 30, 10},
                        Case{"Test/Wide", 300, 50, 150, 50}, Case{"Test/Square", 40, 100, 40, 40}}) {
    SCOPED_TRACE(std::string(c.path) + " at " + std::to_string(c.width) + "x" + std::to_string(c.height));
    PrefabPreviewGenerator generator;
    engine::TexturePtr texture;
    std::string error;
    // Called directly on the generator, the render is complete on return, without a frame being
    // run.
    ASSERT_TRUE(generator.RenderPreview(c.path, c.width, c.height, texture, error)) << error;
    EXPECT_EQ(texture->width(), c.expectWidth);
    EXPECT_EQ(texture->height(), c.expectHeight);
    // The copy fills the picture on transparent black.
    EXPECT_EQ(texture->GetPixel(c.expectWidth / 2, c.expectHeight / 2).a, 255);
    EXPECT_NE(texture->name().find(std::string(c.path) + " - "), std::string::npos);
    // Looked up before another frame runs, so the copy must be removed within the call.
    EXPECT_EQ(engine().Find("Box"), nullptr) << "the copy is gone";
  }
}

TEST_F(PrefabPreviewTest, TheCameraRendersOnlyWhenAskedAndParticlesAreLeftOut) {
  engine().resources().RegisterTemplate("Test/Sparkling", [](GameObject* parent) {
    GameObject* o = GameObject::Create("Box", parent);
    GameObject* sparks = GameObject::Create("Sparks", o);
    sparks->SetLocalPosition({5, 0, 0});  // would widen the box
    sparks->AddComponent<engine::ParticleSystem>();
    // Its position adds up to x = 15. Counted in, it would make the box about sixteen times as
    // wide as high, and the texture only about 3 pixels high; so children below a particle system
    // are to be left out too.
    GameObject::Create("Far", sparks)->SetLocalPosition({10, 0, 0});
    return o;
  });
  PrefabPreviewGenerator generator;
  engine::Camera* camera = generator.renderCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->gameObject()->name(), "_PrefabPreviewGeneratorCamera");
  // Disabled, the camera takes no part in normal frames; the null main camera below shows that it
  // is not picked up as the scene's own either.
  EXPECT_FALSE(camera->enabled());
  EXPECT_EQ(camera->backgroundColor(), (engine::Color{0, 0, 0, 0}));
  EXPECT_EQ(engine::Camera::main(), nullptr);
  engine::TexturePtr texture;
  std::string error;
  ASSERT_TRUE(generator.RenderPreview("Test/Sparkling", 50, 50, texture, error)) << error;
  EXPECT_EQ(texture->width(), 50);
  EXPECT_EQ(texture->height(), 50) << "framed on the box alone";
}

TEST_F(PrefabPreviewTest, ATemplateThatCannotBeMadeOrDrawsNothingIsAnError) {
  struct Case {
    const char* path;
    const char* error;
  };
  for (const Case& c : {Case{"Test/Nowhere", "No object template at resource path \"Test/Nowhere\""},
                        Case{"Test/Empty", "draws nothing"}}) {
    SCOPED_TRACE(c.path);
    log.Clear();
    Recorded& r = Ask(c.path, 40, 40);
    RunFrames(1);
    // On failure the callback is not called at all, not even with null, so a user learns of it
    // only through the log.
    EXPECT_TRUE(r.textures.empty());
    EXPECT_TRUE(log.Contains(std::string("The preview of \"") + c.path + "\" at 40x40 could not be rendered"));
    EXPECT_TRUE(log.Contains(c.error));
    // The next request tries again.
    log.Clear();
    Ask(c.path, 40, 40);
    RunFrames(1);
    EXPECT_TRUE(log.Contains(c.error));
  }
}

// Configured objects: an image, a template, both, neither.
class ObjectPreviewTest : public PrefabPreviewTest {
 protected:
  void SetUp() override {
    PrefabPreviewTest::SetUp();
    // An empty image, as in "wide", counts as none. A failed ASSERT in SetUp keeps the test body
    // from running, so no test goes on without its configuration.
    ASSERT_TRUE(ConfigManager::LoadJsonData(R"({
        "star": {"Info": {"image": "Currencies#xp"}},
        "wide": {"Info": {"image": ""}, "Prefab": {"path": "Test/Wide"}},
        "both": {"Info": {"image": "Currencies#xp"}, "Prefab": {"path": "Test/Wide"}},
        "lost": {"Prefab": {"path": "Test/Nowhere"}},
        "bare": {"Info": {"name": "bare"}}})"));
    canvas = MakeCanvas();
  }
  ObjectPreview* Preview(const std::string& id, ui::Vec2 size = {90, 90}) {
    ui::RectTransform* rect = MakeRect("Preview", canvas, size);
    // Added to an active object before it has an id, so the preview must cope with being active
    // while there is nothing to show.
    auto* preview = rect->gameObject()->AddComponent<ObjectPreview>();
    preview->SetObjectID(id);
    return preview;
  }
  // Reads the child's own flag, whatever the state of its parents.
  static bool Shows(const engine::GameObject* child) { return child->activeSelf(); }

  GameObject* canvas = nullptr;
};

TEST_F(ObjectPreviewTest, AConfiguredImageIsShownAsASprite) {
  // "both" also has a template, so it proves that the image takes precedence and the template is
  // not even requested.
  for (const char* id : {"star", "both"}) {
    SCOPED_TRACE(id);
    ObjectPreview* preview = Preview(id);
    ASSERT_TRUE(preview->isInitialized());
    EXPECT_TRUE(Shows(preview->image()->gameObject()));
    EXPECT_FALSE(Shows(preview->rawImage()->gameObject()));
    ASSERT_NE(preview->image()->sprite(), nullptr);
    EXPECT_FALSE(preview->image()->sprite()->missing());
    // Texture() gives the sprite's whole texture, which is the atlas, not a cut-out.
    EXPECT_EQ(preview->Texture(), preview->image()->sprite()->texture.get());
    EXPECT_FALSE(preview->image()->raycastTarget);
    EXPECT_TRUE(preview->image()->preserveAspect());
  }
  EXPECT_TRUE(PrefabPreviewCache::Instance().Cache().empty()) << "nothing rendered";
}

TEST_F(ObjectPreviewTest, ATemplateOnlyEntryShowsItsRenderFittedAndCentred) {
  ObjectPreview* preview = Preview("wide");
  EXPECT_FALSE(Shows(preview->image()->gameObject()));
  EXPECT_FALSE(Shows(preview->rawImage()->gameObject())) << "until the render is done";
  EXPECT_EQ(preview->Texture(), nullptr);
  RunFrames(1);
  ASSERT_TRUE(Shows(preview->rawImage()->gameObject()));
  const engine::Texture* texture = preview->Texture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 90);
  EXPECT_EQ(texture->height(), 30);
  auto* rawRect = preview->rawImage()->gameObject()->GetComponent<ui::RectTransform>();
  // The 3:1 texture is fitted into the 90x90 preview, leaving 30 high; position (0, 0) keeps it
  // centred.
  EXPECT_EQ(rawRect->rect().size(), (engine::Vec2{90, 30}));
  EXPECT_EQ(rawRect->anchoredPosition(), (engine::Vec2{0, 0}));
  EXPECT_FALSE(preview->rawImage()->raycastTarget);

  // A second preview of the template at once has the texture.
  ObjectPreview* second = Preview("wide", {60, 60});
  EXPECT_TRUE(Shows(second->rawImage()->gameObject()));
  EXPECT_EQ(second->Texture(), texture);
  // The 90x30 texture is shown smaller, not rendered again: 60 wide at 3:1 gives 20 high.
  EXPECT_EQ(second->rawImage()->gameObject()->GetComponent<ui::RectTransform>()->rect().size(), (engine::Vec2{60, 20}));
}

TEST_F(ObjectPreviewTest, AHiddenPreviewLetsGoAndShownAgainSoonReusesTheTexture) {
  ObjectPreview* preview = Preview("wide");
  RunFrames(1);
  const engine::Texture* texture = preview->Texture();
  // A reference into the cache, usable only while the entry lives. The 120 frames below are 2 s,
  // well within the ten seconds.
  const CacheData& entry = PrefabPreviewCache::Instance().Cache().at("Test/Wide");
  EXPECT_EQ(entry.UsageCount(), 1u);
  preview->gameObject()->SetActive(false);
  EXPECT_EQ(entry.UsageCount(), 0u);
  // The image must drop its texture together with the handle, since the cache may discard the
  // unused texture later.
  EXPECT_EQ(preview->rawImage()->currentTexture(), nullptr);
  RunFrames(120);
  preview->gameObject()->SetActive(true);
  EXPECT_FALSE(Rendering());
  EXPECT_EQ(preview->Texture(), texture);

  // A new id lets go of the old texture.
  preview->SetObjectID("star");
  // "star" uses a sprite, so no new handle replaces the one for the template.
  EXPECT_EQ(entry.UsageCount(), 0u);
  EXPECT_TRUE(Shows(preview->image()->gameObject()));
  EXPECT_FALSE(Shows(preview->rawImage()->gameObject()));
}

TEST_F(ObjectPreviewTest, AnUnknownIdOrATemplateThatCannotLoadIsAnErrorAndShowsNothing) {
  struct Case {
    const char* id;
    const char* error;
  };
  // The first id fails at the configuration and the second only when its template is rendered;
  // running a frame covers both before the log is read.
  for (const Case& c : {Case{"ghost", "has no configuration for the id \"ghost\""},
                        Case{"lost", "No object template at resource path \"Test/Nowhere\""}}) {
    SCOPED_TRACE(c.id);
    log.Clear();
    ObjectPreview* preview = Preview(c.id);
    RunFrames(1);
    EXPECT_TRUE(log.Contains(c.error));
    EXPECT_FALSE(Shows(preview->image()->gameObject()));
    EXPECT_FALSE(Shows(preview->rawImage()->gameObject()));
    EXPECT_EQ(preview->Texture(), nullptr);
  }
  // An entry with neither picture shows nothing and says nothing.
  log.Clear();
  ObjectPreview* bare = Preview("bare");
  EXPECT_EQ(bare->Texture(), nullptr);
  EXPECT_FALSE(log.Contains("bare"));
}

TEST_F(ObjectPreviewTest, TheSameIdAgainChangesNothingAndAnEmptyIdClears) {
  ObjectPreview* preview = Preview("wide");
  RunFrames(1);
  preview->SetObjectID("wide");
  EXPECT_FALSE(Rendering());
  // A second handle taken for the same id would make this 2.
  EXPECT_EQ(PrefabPreviewCache::Instance().Cache().at("Test/Wide").UsageCount(), 1u);
  preview->SetObjectID("");
  EXPECT_EQ(PrefabPreviewCache::Instance().Cache().at("Test/Wide").UsageCount(), 0u);
  EXPECT_EQ(preview->rawImage()->currentTexture(), nullptr);
}

TEST_F(PrefabPreviewTest, ARoutineWaitsForAnOperationUntilItIsDoneOrFails) {
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "failed" : "done");
    // Made by hand and not given to the cache, so nothing but the flag set below can finish it.
    auto op = std::make_shared<PrefabPreviewOperation>(PrefabPreviewDefinition{"Test/Square", {8, 8}});
    bool resumed = false;
    // The preview has no id and merely serves as the component that runs the routine.
    auto* owner = GameObject::Create("Waiting")->AddComponent<ObjectPreview>();
    // The lambda captures nothing, and that matters: it is a temporary, gone before the routine
    // resumes, and captures would go with it. Parameters are kept in the coroutine's own frame;
    // the shared pointer is held by value, and the flag it refers to outlives the wait.
    owner->StartRoutine([](std::shared_ptr<PrefabPreviewOperation> waited, bool& done) -> engine::Routine {
      auto wait = PrefabPreviewOperation::Until(waited);
      co_await wait;
      done = true;
    }(op, resumed));
    RunFrames(2);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(op->keepWaiting());
    (fails ? op->isError : op->isDone) = true;
    // Either flag alone must end the wait; a routine that watched only isDone would hang after a
    // failed render.
    RunFrames(1);
    EXPECT_TRUE(resumed);
  }
}

}  // namespace
