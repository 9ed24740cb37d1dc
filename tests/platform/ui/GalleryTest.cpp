/*
 * Checks the Gallery scene on two backends and the rendering of templates to textures. RunGallery
 * starts an engine, loads the scene, lets one frame lay it out, taps a button by script and
 * returns the place and text of the elements as lines, which must be equal for both backends. Its
 * helpers find elements by walking the scene, so the scene has to be loaded first and a frame has
 * to pass before places mean anything. The fixture tests work on the fixture's engine and judge
 * single pixels or whole pictures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/InputScript.h"
#include "platform/engine/SdlBackend.h"
#include "platform/ui/Preview.h"
#include "platform/ui/Text.h"

using engine::GameObject;

namespace {

// Goes depth first, a parent before its children and siblings in order. The lines built from this
// walk are compared by position, so the order has to be the same in both runs.
void Visit(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (size_t i = 0; i < o.childCount(); ++i) Visit(*o.GetChild(i), out);
}

std::vector<GameObject*> Objects(engine::Engine& engine) {
  std::vector<GameObject*> out;
  engine::Scene* scene = engine.scenes().GetByName("Gallery");
  // Without the scene the list is empty; CentreOf then reports a failure, and TextOf answers with
  // a question mark.
  if (!scene) return out;
  for (GameObject* root : scene->GetRootGameObjects()) Visit(*root, out);
  return out;
}

// Every element's place on the screen and every text, one line each.
std::vector<std::string> LayoutNumbers(engine::Engine& engine) {
  std::vector<std::string> lines;
  for (GameObject* o : Objects(engine)) {
    auto* rt = o->GetComponent<ui::RectTransform>();
    // Objects without a rectangle have no place on the screen and give no line.
    if (!rt) continue;
    ui::Vec2 c[4];
    rt->GetWorldCorners(c);
    char line[256];
    // Corners 0 and 2 are opposite ones and fix an upright rectangle. Two decimals leave out
    // differences too small to see, and a very long name is cut to the buffer's size.
    std::snprintf(line, sizeof line, "%s %.2f %.2f %.2f %.2f", o->name().c_str(), c[0].x, c[0].y, c[2].x, c[2].y);
    std::string entry = line;
    if (auto* text = o->GetComponent<ui::Text>()) entry += " \"" + text->text() + "\"";
    lines.push_back(entry);
  }
  return lines;
}

ui::Vec2 CentreOf(engine::Engine& engine, const std::string& name) {
  for (GameObject* o : Objects(engine))
    if (o->name() == name) {
      ui::Vec2 c[4];
      o->GetComponent<ui::RectTransform>()->GetWorldCorners(c);
      // The middle between two opposite corners is the centre, also for a turned element.
      return (c[0] + c[2]) * 0.5f;
    }
  ADD_FAILURE() << "no " << name << " in the gallery";
  return {};
}

std::string TextOf(engine::Engine& engine, const std::string& name) {
  // The first object of that name in walking order counts, and it must carry a Text.
  for (GameObject* o : Objects(engine))
    if (o->name() == name) return o->GetComponent<ui::Text>()->text();
  return "?";
}

// Opens the gallery on a backend, taps "Press me" by a script and runs ten
// frames, as ./play --scene Gallery --input does.
std::vector<std::string> RunGallery(std::unique_ptr<engine::Backend> backend, const std::filesystem::path& dataDir) {
  engine::EngineConfig config;
  config.dataDir = dataDir;
  // A fixed seed gives both runs the same random numbers, so only the backend differs between
  // them.
  config.randomSeed = false;
  config.seed = 1;
  engine::Engine engine(config, std::move(backend));
  std::string error;
  if (!engine.Start(error)) {
    ADD_FAILURE() << error;
    return {};
  }
  // The scene format and the widget types are set up before Load, which builds the scene from
  // them.
  engine::SceneFormat::Install(engine);
  ui::RegisterTypes(engine::TypeRegistry::Global());
  if (!engine.scenes().Load("Gallery")) {
    ADD_FAILURE() << "the gallery did not load";
    return {};
  }
  // The layout has to run once before the button's corners can be read. The tap is set for frame
  // 3, still ahead at this point.
  engine.Frame();
  const ui::Vec2 button = CentreOf(engine, "PressMe");
  std::vector<engine::ScriptedInput> steps;
  // The script counts y from the top and the layout from the bottom, so y is turned over: on a
  // screen 960 high, a centre at 200 is tapped at 760.
  const std::string script = "[{\"frame\": 3, \"type\": \"tap\", \"x\": " + std::to_string(button.x) +
                             ", \"y\": " + std::to_string(engine.application().screenHeight - button.y) + "}]";
  EXPECT_TRUE(engine::ParseInputScript(script, engine.application().screenHeight, steps, error)) << error;
  engine.input().SetScript(steps);
  EXPECT_EQ(TextOf(engine, "ClickLabel"), "Not pressed");
  // Nine frames after the first make ten, enough for the tap in frame 3 to reach the label.
  engine.Run(9);
  EXPECT_EQ(TextOf(engine, "ClickLabel"), "Button pressed!") << engine.backend().name();
  auto numbers = LayoutNumbers(engine);
  engine.Shutdown();
  return numbers;
}

TEST(Gallery, HeadlessAndWindowRunsGiveTheSameLayout) {
  // The dummy drivers let the SDL run work without a display or sound device. The last argument of
  // 0 keeps a driver already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::SetConsoleOutput(false);
  const auto dir = testing_support::MakeTempDir("gallery");
  const auto headless = RunGallery(std::make_unique<engine::HeadlessBackend>(), dir / "headless");
  const auto window = RunGallery(std::make_unique<engine::SdlBackend>(), dir / "window");
  // A run that fails returns an empty list, and two empty lists would compare as equal.
  ASSERT_GT(headless.size(), 50u);
  EXPECT_EQ(headless, window);
  std::filesystem::remove_all(dir);
}

class GalleryTest : public ui_testing::UiTest {};

TEST_F(GalleryTest, ShowsEveryWidgetTheToolkitRegisters) {
  engine().application().screenWidth = 540;
  engine().application().screenHeight = 960;
  ASSERT_NE(engine().scenes().Load("Gallery"), nullptr);
  RunFrames(1);
  // Names of the registered types that at least one object of the gallery carries. The test
  // compares this set with a fixed list, so a new widget has to be added there by hand.
  std::set<std::string> used;
  for (GameObject* o : Objects(engine()))
    for (const std::string& name : engine::TypeRegistry::Global().names())
      if (const engine::ComponentType* type = engine::TypeRegistry::Global().Find(name); type->find(*o).component)
        used.insert(name);
  const char* widgets[] = {"RectTransform",
                           "Canvas",
                           "CanvasGroup",
                           "GraphicRaycaster",
                           "Image",
                           "RawImage",
                           "Text",
                           "Gradient",
                           "Mask",
                           "RectMask2D",
                           "LayoutElement",
                           "HorizontalLayoutGroup",
                           "VerticalLayoutGroup",
                           "GridLayoutGroup",
                           "ContentSizeFitter",
                           "Button",
                           "Toggle",
                           "ToggleGroup",
                           "Slider",
                           "InputField",
                           "ScrollRect",
                           "ScrollSnap"};
  for (const char* w : widgets) EXPECT_TRUE(used.contains(w)) << w;
  // The grid's cells lie on the screen.
  for (GameObject* o : Objects(engine()))
    if (auto* rt = o->GetComponent<ui::RectTransform>();
        rt && o->activeInHierarchy() && o->name().starts_with("Cell")) {
      // Only left and right are tested: a cell may lie above or below the visible part but must
      // fit the width of 540 set above.
      ui::Vec2 c[4];
      rt->GetWorldCorners(c);
      EXPECT_GE(c[0].x, 0) << o->name();
      EXPECT_LE(c[2].x, 540) << o->name();
    }
}

TEST_F(GalleryTest, TemplatesRenderToTexturesForPreviews) {
  std::string error;
  engine::TexturePtr button = ui::RenderTemplateToTexture(engine(), "UI/Button", 150, 44, engine::View{}, error);
  ASSERT_TRUE(button) << error;
  EXPECT_EQ(button->width(), 150);
  EXPECT_EQ(button->height(), 44);
  const engine::Color middle = button->GetPixel(20, 22);  // the panel's blue, left of the label
  EXPECT_GT(middle.b, 150);
  EXPECT_LT(middle.r, 120);
  EXPECT_EQ(engine().Find("Button"), nullptr) << "the copy is gone after the render";

  // A world template is seen through the view, as a placeholder without art.
  const auto root = dataDir() / "res";
  std::filesystem::create_directories(root / "Templates");
  std::ofstream(root / "Templates/Tree.json") << R"({"object": {"name": "Tree", "scale": [4, 4]}})";
  // The template is found under the new root, by its path below Templates and without the ending.
  engine().resources().SetRoot(root);
  engine::View view;
  view.orthographicSize = 2;
  engine::TexturePtr tree = ui::RenderTemplateToTexture(engine(), "Tree", 64, 64, view, error);
  ASSERT_TRUE(tree) << error;
  // The middle and a pixel near the corner differ, which shows that something was drawn and not
  // just the background.
  EXPECT_NE(tree->GetPixel(32, 32), tree->GetPixel(1, 1));

  EXPECT_EQ(ui::RenderTemplateToTexture(engine(), "Nothing", 10, 10, view, error), nullptr);
  EXPECT_NE(error.find("No object template at resource path \"Nothing\""), std::string::npos);
  // A width of zero is turned down with a message and no texture, although the template exists.
  EXPECT_EQ(ui::RenderTemplateToTexture(engine(), "Tree", 0, 10, view, error), nullptr);
  EXPECT_NE(error.find("1 to 8192 pixels"), std::string::npos);
}

// A coin inside a price keeps its gold whatever colour the price is written
// in; the letters around it still take the text's colour.
TEST_F(GalleryTest, InlineSpritesKeepTheirOwnColoursInTintedText) {
  // Builds a fresh holder for each picture, changes its label and renders it; RenderAndDestroy
  // also removes the holder, so the pictures do not affect each other. On failure it returns an
  // empty pointer, which the assertion below catches.
  auto render = [&](const std::string& text, engine::Color colour) {
    std::string error;
    GameObject* holder = ui::InstantiateForRender(engine(), "UI/Button", "Price", {}, error);
    EXPECT_TRUE(holder) << error;
    if (!holder) return engine::TexturePtr{};
    auto* label = holder->Find("Button/Label")->GetComponent<ui::Text>();
    label->SetFontSize(32);
    label->SetText(text);
    label->SetColor(colour);
    engine::TexturePtr out = ui::RenderAndDestroy(engine(), *holder, 150, 44, engine::View{}, error);
    EXPECT_TRUE(out) << error;
    return out;
  };
  // Compares pixel by pixel within the size of the first picture. Both must be equally large, as
  // the renders here are, at 150 by 44.
  auto same = [](const engine::TexturePtr& a, const engine::TexturePtr& b) {
    for (int y = 0; y < a->height(); ++y)
      for (int x = 0; x < a->width(); ++x)
        if (a->GetPixel(x, y) != b->GetPixel(x, y)) return false;
    return true;
  };
  constexpr engine::Color kBlack{0, 0, 0, 255};
  const std::string coin = "<sprite name=\"Sprites/Gallery#Coin\">";
  const auto black = render(coin, kBlack), white = render(coin, {255, 255, 255, 255}),
             red = render(coin, {255, 0, 0, 255});
  // The button without any label text. Without this picture, equal black and white ones could
  // simply mean that no coin was drawn at all.
  const auto empty = render("", kBlack);
  ASSERT_TRUE(black && white && red && empty);
  EXPECT_FALSE(same(black, empty)) << "the coin is drawn";
  EXPECT_TRUE(same(black, white));
  EXPECT_TRUE(same(black, red));
  // Dark text around the coin still draws dark letters.
  EXPECT_FALSE(same(render("W" + coin, kBlack), render("W" + coin, {255, 255, 255, 255})));
}

}  // namespace
