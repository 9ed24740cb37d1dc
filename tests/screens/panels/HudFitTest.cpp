#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "framework/utils/CompositeFormat.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "ui/binders/UITextBinders.h"
#include "ui/utils/NumberExtensions.h"

// The HUD's counters and cards at the amounts play reaches: each amount's
// text stays on one line, inside its box and clear of what is drawn over it.
namespace {

using engine::GameObject;

struct Box {
  float left = 0, right = 0, bottom = 0, top = 0;
  bool Overlaps(const Box& o) const {
    // Strictly: boxes that only touch do not overlap.
    constexpr float kTouch = 1e-4f;
    return left < o.right - kTouch && o.left < right - kTouch && bottom < o.top - kTouch && o.bottom < top - kTouch;
  }
};

Box WorldBox(const ui::RectTransform& rect) {
  engine::Vec2 corners[4];
  rect.GetWorldCorners(corners);
  return {corners[0].x, corners[2].x, corners[0].y, corners[2].y};
}

class HudFit : public ScreensTest {
 protected:
  GameObject* Make(const std::string& path, GameObject* parent = nullptr) {
    GameObject* canvas = engine().Find("UI");
    EXPECT_NE(canvas, nullptr);
    GameObject* made = engine().resources().Instantiate(path, parent != nullptr ? parent : canvas);
    EXPECT_NE(made, nullptr) << path;
    return made;
  }

  // What is wrong with `label` showing its binder's format of `values`
  // inside `root`; empty when it fits.
  // `over`: what the game shows over the box at times, checked whether or
  // not it shows now.
  std::string Misfit(GameObject* root, const std::string& label, const std::vector<FormatArgument>& values,
                     const std::vector<std::string>& over = {}) {
    GameObject* object = root->Find(label);
    if (object == nullptr) return "no " + label;
    auto* text = object->GetComponent<ui::Text>();
    auto* binder = object->GetComponent<UITextBinder>();
    if (text == nullptr || binder == nullptr) return label + " is no bound text";
    binder->SetEnabled(false);  // the amount under test stays
    std::string shown, error;
    if (!CompositeFormat::TryFormat(binder->format, values, shown, error)) return error;
    text->SetText(shown);
    for (const std::string& path : over)
      if (GameObject* atTimes = root->Find(path)) atTimes->SetActive(true);
    RunFrames(1);
    text->ForceMeshUpdate();
    const std::string what = label + " \"" + shown + "\"";
    auto* rect = object->GetComponent<ui::RectTransform>();
    const engine::Rect local = rect->rect();
    text->CalculateLayoutInputHorizontal();
    if (text->lineCount() > 1)
      return what + " wraps to " + std::to_string(text->lineCount()) + " lines (" +
             std::to_string(text->preferredWidth()) + " wide in " + std::to_string(local.width) + ")";
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    for (const ui::TextCharacter& c : text->characters()) {
      if (!c.visible) continue;
      left = std::min(left, c.position.x);
      right = std::max(right, c.position.x + c.advance);
    }
    if (left > right) return "";
    if (left < local.xMin() - 0.5f || right > local.xMax() + 0.5f)
      return what + " is " + std::to_string(right - left) + " wide in a box of " + std::to_string(local.width);
    // The glyphs' span in the world, against what the canvas draws later.
    const Box whole = WorldBox(*rect);
    const float scale = (whole.right - whole.left) / local.width;
    const Box glyphs{whole.left + (left - local.xMin()) * scale, whole.left + (right - local.xMin()) * scale,
                     whole.bottom, whole.top};
    // Depth first, as the canvas draws them.
    bool after = false;
    for (ui::Graphic* graphic : root->GetComponentsInChildren<ui::Graphic>()) {
      if (graphic == text) {
        after = true;
        continue;
      }
      if (!after || graphic->gameObject()->IsChildOf(object) || graphic->color().a == 0) continue;
      if (auto* other = dynamic_cast<ui::Text*>(graphic); other != nullptr && other->text().empty()) continue;
      auto* drawnOver = graphic->gameObject()->GetComponent<ui::RectTransform>();
      if (drawnOver != nullptr && WorldBox(*drawnOver).Overlaps(glyphs))
        return what + " lies under " + graphic->gameObject()->name();
    }
    for (const std::string& path : over) {
      GameObject* atTimes = root->Find(path);
      if (atTimes == nullptr) return "no " + path;
      if (WorldBox(*atTimes->GetComponent<ui::RectTransform>()).Overlaps(glyphs)) return what + " lies under " + path;
    }
    return "";
  }
};

// Up to what play reaches: stores and stock run to 99,999, the board's
// places and an order's asks to hundreds, the golden bushes' seeds to tens.
const double kAmounts[] = {0, 100, 1000, 99999};
const double kCounts[] = {0, 12, 100, 1000};

TEST_F(HudFit, TheCurrencyCountersFitEveryAmount) {
  GameObject* panel = Make("UI/Panels/CurrencyPanel");
  for (const char* counter : {"Gold/Amount", "Energy/Amount", "Diamond/Amount", "Star/Amount"})
    for (const double amount : kAmounts)
      EXPECT_EQ(Misfit(panel, counter, {NumberExtensions::FormatNumber(amount, "0.##")}, {"Diamond/ShopButton"}), "")
          << amount;
}

TEST_F(HudFit, TheBoardIslandAndGoldenBushCountsFit) {
  GameObject* bottom = Make("UI/Panels/LevelBottomPanel");
  GameObject* island = Make("UI/IslandLevelWidget");
  GameObject* bush = Make("Prefabs/UI/ContextUIs/GoldenBushWorldBuildingContextUI");
  for (const double count : kCounts) {
    const auto n = static_cast<int32_t>(count);
    EXPECT_EQ(Misfit(bottom, "BoardPlants/Plants", {n, n}), "");
    if (count <= 100) {
      EXPECT_EQ(Misfit(bush, "Face/Label", {n, n}), "");
    }
  }
  for (const double amount : kAmounts)
    EXPECT_EQ(Misfit(island, "Amount", {static_cast<int32_t>(amount), static_cast<int32_t>(amount)}), "");
}

TEST_F(HudFit, AnOrderCardsRowsAndSkipFit) {
  GameObject* card = Make("UI/Orders/OrderCard");
  GameObject* requirement = Make("UI/Orders/OrderRequirement", card->Find("Requirements"));
  // A row shows the stock up to what the order asks.
  for (const double need : kCounts)
    EXPECT_EQ(Misfit(requirement, "Amount",
                     {NumberExtensions::FormatNumber(need, "0.##"), NumberExtensions::FormatNumber(need, "0.##")}),
              "")
        << need;
  for (const double cost : kAmounts)
    EXPECT_EQ(Misfit(card, "Skip/Cost", {NumberExtensions::FormatNumber(cost, "0.##")}), "") << cost;
}

}  // namespace
