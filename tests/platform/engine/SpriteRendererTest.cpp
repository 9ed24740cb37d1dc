#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Screenshots.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Sprites.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color;
using engine::GameObject;

const Color kSpriteRendererRed{255, 0, 0, 255};
const Color kSpriteRendererBlue{0, 0, 255, 255};

class SpriteRendererTest : public testing_support::EngineTest {
 protected:
  // The colour at a world point; the view is 10 units high round (0, 0).
  static Color At(const engine::RgbaImage& image, float x, float y) {
    const float ppu = static_cast<float>(image.height) / 10.0f;
    const int px = image.width / 2 + static_cast<int>(x * ppu);
    const int py = image.height / 2 - static_cast<int>(y * ppu);
    return testing_support::PixelAt(image, px, py);
  }
  // Two units wide and one high: red on the left, blue on the right.
  static engine::SpritePtr RedBlue() {
    constexpr int kWidth = 16, kHeight = 8;
    std::vector<uint8_t> rgba;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Color& c = x < kWidth / 2 ? kSpriteRendererRed : kSpriteRendererBlue;
        rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
      }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "red_blue";
    sprite->texture = std::make_shared<engine::Texture>(kWidth, kHeight, rgba);
    sprite->rect = {0, 0, kWidth, kHeight};
    sprite->pixelsPerUnit = kHeight;
    return sprite;
  }
};

TEST_F(SpriteRendererTest, ASpriteTurnsWithItsObjectAndItsParents) {
  GameObject* parent = GameObject::Create("Pivot");
  GameObject* child = GameObject::Create("Blade", parent);
  child->AddComponent<engine::SpriteRenderer>()->sprite = RedBlue();
  RunFrames(1);
  engine::RgbaImage image = testing_support::Shot(engine(), dataDir());
  EXPECT_EQ(At(image, -0.6f, 0), kSpriteRendererRed);
  EXPECT_EQ(At(image, 0.6f, 0), kSpriteRendererBlue);
  EXPECT_NE(At(image, 0, 0.8f), kSpriteRendererBlue) << "upright, nothing stands above half a unit";

  // A quarter turn anticlockwise of the parent lifts the right half up.
  parent->SetLocalRotation(90);
  RunFrames(1);
  image = testing_support::Shot(engine(), dataDir());
  EXPECT_EQ(At(image, 0, 0.6f), kSpriteRendererBlue);
  EXPECT_EQ(At(image, 0, -0.6f), kSpriteRendererRed);
  EXPECT_NE(At(image, 0.8f, 0), kSpriteRendererBlue);
  EXPECT_NE(At(image, -0.8f, 0), kSpriteRendererRed);

  // The object's own turn adds to its parent's: half a turn in all.
  child->SetLocalRotation(90);
  RunFrames(1);
  image = testing_support::Shot(engine(), dataDir());
  EXPECT_EQ(At(image, 0.6f, 0), kSpriteRendererRed);
  EXPECT_EQ(At(image, -0.6f, 0), kSpriteRendererBlue);
}

}  // namespace
