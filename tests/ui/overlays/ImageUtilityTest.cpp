/*
 * Checks how ImageUtility turns hex text into a colour and tints an image with it. One test feeds
 * strings straight to HexToColor; the other goes through SetColor, by name and directly, and reads
 * the tint back from the image. Text that cannot be parsed gives opaque magenta instead of an
 * error, and the second test uses that colour as a marker.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "support/EngineFixture.h"
#include "ui/overlays/ImageUtility.h"

namespace {

using engine::Color;

TEST(ImageUtilityHex, ReadsRgbAndAnOptionalAlphaElseMagenta) {
  const Color magenta{255, 0, 255, 255};
  struct Case {
    const char* text;
    Color color;
  };
  // Alpha counts only when exactly eight digits are left: "33CC9940" ends in 0x40, so 64.
  // Characters past the sixth must still be hex digits, as the trailing space and the "Z" show.
  const Case cases[] = {
      {"#33CC99", {51, 204, 153, 255}},
      {"33CC9940", {51, 204, 153, 64}},
      {"#FF8800", {255, 136, 0, 255}},
      {"FF880080", {255, 136, 0, 128}},
      {"#ff8800", {255, 136, 0, 255}},
      {"##33CC99", {51, 204, 153, 255}},    // every "#" goes
      {"#33CC994", {51, 204, 153, 255}},    // seven digits: no alpha
      {"33CC994000", {51, 204, 153, 255}},  // ten: no alpha either
      {"#ABC", magenta},
      {"#FFF", magenta},
      {"#12345", magenta},
      {"##1234", magenta},  // six characters, four digits
      {"", magenta},
      {"#GG0000", magenta},
      {"33CC99 ", magenta},
      {"33CC99Z0", magenta},
  };
  for (const Case& c : cases) EXPECT_EQ(ImageUtility::HexToColor(c.text), c.color) << '"' << c.text << '"';
}

class ImageUtilityTest : public testing_support::EngineTest {};

TEST_F(ImageUtilityTest, SetColorTintsTheImageOnItsOwnObjectWhenNoneIsSet) {
  engine::GameObject* o = engine::GameObject::Create("Icon");
  auto* image = o->AddComponent<ui::Image>();
  auto* utility = o->AddComponent<ImageUtility>();
  EXPECT_EQ(utility->image.get(), image);
  // As a clip or a button calls it.
  EXPECT_TRUE(utility->Invoke("SetColor", std::string("#33CC9940")));
  EXPECT_EQ(image->color(), (Color{51, 204, 153, 64}));
  EXPECT_TRUE(utility->Invoke("ClearMaterial"));
  EXPECT_EQ(image->color(), (Color{51, 204, 153, 64}));

  // Set in the scene: that image, not the own one.
  engine::GameObject* other = engine::GameObject::Create("Other");
  auto* otherImage = other->AddComponent<ui::Image>();
  // On an active object the image is already filled in when AddComponent returns, as checked
  // above, so this reference is assigned while the object is inactive.
  o->SetActive(false);
  auto* pointed = o->AddComponent<ImageUtility>();
  pointed->image = engine::Ref<ui::Image>(otherImage);
  o->SetActive(true);
  // Not hex, so the magenta shows which image was reached.
  pointed->SetColor("zz");
  EXPECT_EQ(otherImage->color(), (Color{255, 0, 255, 255}));
  EXPECT_EQ(image->color(), (Color{51, 204, 153, 64}));

  // Without any image there is nothing to colour.
  engine::GameObject* bare = engine::GameObject::Create("Bare");
  auto* lone = bare->AddComponent<ImageUtility>();
  EXPECT_EQ(lone->image.get(), nullptr);
  lone->SetColor("#FFFFFF");
}

}  // namespace
