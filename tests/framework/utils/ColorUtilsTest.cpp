/*
 * Fixes the conversions between hex text and colors, and the blend of two float colors. Reading
 * text gives float channels, each byte divided by 255, while writing takes byte channels, so the
 * round trip leads from bytes through text and floats back to bytes.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/utils/ColorUtils.h"
#include "framework/utils/TextureUtils.h"

TEST(ColorUtils, HexToColorReadsThreeOrFourChannels) {
  EXPECT_EQ(ColorUtils::HexToColor("00FF00"), (FloatColor{0, 1, 0, 1}));
  const FloatColor translucent = ColorUtils::HexToColor("00FF0080");
  EXPECT_EQ(translucent.g, 1.0f);
  EXPECT_FLOAT_EQ(translucent.a, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(ColorUtils::HexToColor("ff7f00").g, 127.0f / 255.0f);
  // Only exactly eight characters carry alpha.
  EXPECT_EQ(ColorUtils::HexToColor("FF000080FF").a, 1.0f);
  EXPECT_EQ(ColorUtils::HexToColor("FF00001").a, 1.0f);
}

TEST(ColorUtils, BadHexTextIsRejected) {
  // The rows cover too few digits, a letter outside the hex range, a space inside, and bad digits
  // in the alpha pair alone, which shows that alpha is checked as well.
  for (const char* text : {"", "FF00", "GG0000", "FF00 0", "FF0000zz"})
    EXPECT_THROW(ColorUtils::HexToColor(text), std::invalid_argument) << text;
}

TEST(ColorUtils, ColorToHexWritesEightUpperCaseDigits) {
  EXPECT_EQ(ColorUtils::ColorToHex({255, 128, 0, 255}), "FF8000FF");
  // Small values keep their leading zero: 10 becomes 0A and 171 becomes AB.
  EXPECT_EQ(ColorUtils::ColorToHex({0, 10, 171, 0}), "000AAB00");
}

TEST(ColorUtils, HexRoundTripsEveryChannelValue) {
  for (int v = 0; v < 256; ++v) {
    const auto b = static_cast<uint8_t>(v);
    // One channel varies at a time while the others stay put, so swapped channels show up. The
    // exact comparison means the step through floats may not shift any of the 256 values by one.
    const engine::Color colors[] = {{b, 0, 0, 255}, {0, b, 0, 255}, {0, 0, b, 255}, {10, 20, 30, b}};
    for (const auto& c : colors) EXPECT_EQ(ColorUtils::HexToColor(ColorUtils::ColorToHex(c)).ToColor32(), c) << v;
  }
}

TEST(ColorUtils, LerpIsUnclamped) {
  const FloatColor a{0, 0, 0, 0}, b{1, 0.5f, 0.25f, 1};
  EXPECT_EQ(TextureUtils::ColorLerpUnclamped(a, b, 0.5f), (FloatColor{0.5f, 0.25f, 0.125f, 0.5f}));
  // Factors outside 0 to 1 extrapolate: green goes from 0 to 0.5, so a factor of 2 gives 1 and a
  // factor of -1 gives -0.5.
  EXPECT_EQ(TextureUtils::ColorLerpUnclamped(a, b, 2), (FloatColor{2, 1, 0.5f, 2}));
  EXPECT_EQ(TextureUtils::ColorLerpUnclamped(a, b, -1), (FloatColor{-1, -0.5f, -0.25f, -1}));
}
