/*
 * Covers what leaves the engine as an image or a share. One test renders a single camera into an
 * image of a given size and reads back pixels, one sends RGB pixels through the PNG encoder and
 * back, and the last two share a file and texts without a real share sheet. There the outcome is
 * read from extension objects that the engine keeps by type, and from its clipboard.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ImageCodec.h"
#include "platform/engine/PlaceholderRenderer.h"
#include "platform/engine/Share.h"
#include "support/EngineFixture.h"

namespace {

using CameraTargetTest = testing_support::EngineTest;

// Pixels lie row by row, four bytes each. In an image 1080 wide, (540, 960) starts at byte (960 *
// 1080 + 540) * 4 = 4149360. There is no range check, so x and y must lie inside the image.
engine::Color PixelAt(const engine::RgbaImage& image, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
  return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

TEST_F(CameraTargetTest, OneCameraRendersIntoATargetOfItsOwnAndIsReadBack) {
  engine::GameObject* world = engine::GameObject::Create("Crate");  // drawn as a placeholder at the origin
  world->SetPosition({0, 0, 0});
  engine::GameObject* object = engine::GameObject::Create("Side camera");
  object->SetPosition({100, 0, -10});  // far from the crate
  auto* camera = object->AddComponent<engine::Camera>();
  // Alpha is 0 on purpose: the pixels read back below must have 255 all the same.
  camera->SetBackgroundColor({10, 200, 30, 0});

  engine::RgbaImage image;
  std::string error;
  ASSERT_TRUE(engine::RenderCameraToImage(engine(), *camera, 1080, 1920, image, error)) << error;
  EXPECT_EQ(image.width, 1080);
  EXPECT_EQ(image.height, 1920);
  ASSERT_EQ(image.pixels.size(), 1080u * 1920u * 4u);
  // Only the background where this camera looks, opaque whatever its alpha.
  EXPECT_EQ(PixelAt(image, 540, 960), (engine::Color{10, 200, 30, 255}));
  EXPECT_EQ(PixelAt(image, 0, 0), (engine::Color{10, 200, 30, 255}));

  // Only the camera moves, to face the crate; the same image object is passed again and must hold
  // the new picture.
  object->SetPosition({0, 0, -10});
  ASSERT_TRUE(engine::RenderCameraToImage(engine(), *camera, 1080, 1920, image, error)) << error;
  EXPECT_NE(PixelAt(image, 540, 960), (engine::Color{10, 200, 30, 255})) << "the crate is in view now";

  // A side of zero is refused, and the error names the allowed range.
  EXPECT_FALSE(engine::RenderCameraToImage(engine(), *camera, 0, 1920, image, error));
  EXPECT_NE(error.find("1 to 8192"), std::string::npos) << error;
}

TEST(ImageCodec, RgbPixelsEncodeAsAnRgbPngAndReadBack) {
  const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7};  // 2 x 2
  std::vector<uint8_t> png;
  std::string error;
  ASSERT_TRUE(engine::EncodePngRgb(2, 2, rgb, png, error)) << error;
  // Guards the two reads below. A PNG opens with 8 bytes of signature, 4 of length, 4 of chunk
  // type and 4 each for width and height, which puts the bit depth at 24 and the colour type at
  // 25.
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png[24], 8) << "bit depth";
  EXPECT_EQ(png[25], 2) << "colour type: RGB, no alpha";
  engine::RgbaImage back;
  ASSERT_TRUE(engine::DecodeImage(png, back, error)) << error;
  // Decoding always gives four bytes per pixel here, so the 12 bytes come back as 16, with 255
  // filled in as alpha.
  EXPECT_EQ(back.pixels, (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 8, 7, 255}));

  // 2 x 3 pixels would need 18 bytes, but rgb holds 12; the mismatch is refused and the size
  // named.
  EXPECT_FALSE(engine::EncodePngRgb(2, 3, rgb, png, error));
  EXPECT_NE(error.find("2 x 3"), std::string::npos) << error;
}

TEST_F(CameraTargetTest, AHeadlessShareOnlyRecordsTheRequest) {
  engine::ShareRequest request;
  request.subject = "isles-Snapshot";
  request.text = "hello";
  request.file = "/data/Snapshot1.velk";
  engine::Share(engine(), request);
  const auto* record = engine().FindExtension<engine::ShareRecord>();
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->requests.size(), 1u);
  EXPECT_EQ(record->requests[0].file, request.file);
  EXPECT_EQ(engine().application().lastOpenedUrl, "");
}

// The desktop's share sheet for a text: the clipboard takes it and the
// answer comes before the call returns; a cancel answers once and copies
// nothing.
TEST_F(CameraTargetTest, SharingATextCopiesItAndACancelCopiesNothingOnce) {
  std::vector<std::pair<engine::ShareResult, std::string>> answers;
  // Captures the local list by reference, which holds because the answers arrive before ShareText
  // returns.
  const auto answer = [&](engine::ShareResult result, const std::string& target) {
    answers.emplace_back(result, target);
  };
  EXPECT_EQ(engine::ClipboardText(engine()), "");
  engine::ShareText(engine(), "isles", "https://example.invalid/l/1", answer);
  EXPECT_EQ(engine::ClipboardText(engine()), "https://example.invalid/l/1");
  // Applies to the next share alone: the third one below succeeds without the flag being reset.
  engine().GetOrAddExtension<engine::ShareSheet>().cancelNext = true;
  engine::ShareText(engine(), "isles", "https://example.invalid/l/2", answer);
  EXPECT_EQ(engine::ClipboardText(engine()), "https://example.invalid/l/1");
  engine::ShareText(engine(), "isles", "https://example.invalid/l/3", answer);
  EXPECT_EQ(engine::ClipboardText(engine()), "https://example.invalid/l/3");
  using R = engine::ShareResult;
  EXPECT_EQ(answers, (std::vector<std::pair<R, std::string>>{
                         {R::Shared, "clipboard"}, {R::Cancelled, ""}, {R::Shared, "clipboard"}}));
  // The cancelled share is listed too, as the subject is recorded whatever the answer.
  EXPECT_EQ(engine().FindExtension<engine::ShareSheet>()->subjects,
            (std::vector<std::string>{"isles", "isles", "isles"}));
  EXPECT_STREQ(engine::ShareResultName(R::Cancelled), "Cancelled");
}

}  // namespace
