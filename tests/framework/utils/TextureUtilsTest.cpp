/*
 * Checks textures on their way to and from Base64 PNG text, the sampling done by Scale, and
 * downloads by GetRemoteTexture. The download tests serve a picture and a plain text from a
 * loopback server and step the routine by hand, since no frame loop runs here. The routine reports
 * through one of two callbacks, and the fixture keeps what they deliver, along with the waits
 * asked for.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <chrono>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/utils/Dbg.h"
#include "framework/utils/TextureUtils.h"
#include "platform/engine/Sprites.h"
#include "platform/http/HttpClient.h"
#include "platform/http/LoopbackServer.h"
#include "support/EngineFixture.h"

namespace {

std::vector<uint8_t> Rgba(const std::vector<engine::Color>& colors) {
  std::vector<uint8_t> out;
  // Four bytes a pixel in the order red, green, blue, alpha, the layout the tests compare with
  // pixels().
  for (const auto& c : colors) out.insert(out.end(), {c.r, c.g, c.b, c.a});
  return out;
}

engine::Texture Gradient(int w, int h) {
  std::vector<engine::Color> colors;
  // Rows are the outer loop because pixels are stored row by row. Alpha falls by one per column,
  // so a lost or forced alpha channel shows up; red wraps at column 7, where 280 becomes 24.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      colors.push_back(
          {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 40), 200, static_cast<uint8_t>(255 - x)});
  return engine::Texture(w, h, Rgba(colors));
}

}  // namespace

TEST(TextureUtils, Base64PngRoundTripsPixelsAndSize) {
  const engine::Texture source = Gradient(5, 3);
  const std::string text = TextureUtils::GetBase64String(source);
  EXPECT_TRUE(text.starts_with("iVBORw0KGgo")) << "PNG signature in Base64";
  EXPECT_EQ(text.size() % 4, 0u);
  // The 2 by 2 passed here differs from the picture on purpose: the decoded size of 5 by 3 must
  // win.
  const auto back = TextureUtils::FromBase64String(text, 2, 2);
  EXPECT_EQ(back->width(), 5);
  EXPECT_EQ(back->height(), 3);
  EXPECT_EQ(back->pixels(), source.pixels());
}

TEST(TextureUtils, UndecodableTextFailsClearly) {
  // The texts fail at different stages, yet with one exception type: "AAAA" is valid Base64 for
  // three zero bytes but no picture, while "AA=A" has its padding in the wrong place.
  for (const char* text : {"", "abc", "!!!!", "AAAA", "iVBORw0KGgoAAAA=", "=AAA", "AA=A"})
    EXPECT_THROW(TextureUtils::FromBase64String(text, 4, 4), std::invalid_argument) << text;
  EXPECT_THROW(TextureUtils::GetBase64String(engine::Texture(0, 0, {})), std::invalid_argument);
}

TEST(TextureUtils, ScaleSamplesBilinearlyShortOfTheLastRowAndColumn) {
  engine::Texture t(2, 2, Rgba({{0, 0, 0, 255}, {200, 0, 0, 255}, {0, 100, 0, 255}, {200, 100, 0, 255}}));
  TextureUtils::Scale(t, 4, 2);
  ASSERT_EQ(t.width(), 4);
  ASSERT_EQ(t.height(), 2);
  // ratioX = 1/4, ratioY = 1/2: x samples 0, .25, .5, .75; y samples 0, .5.
  const std::vector<engine::Color> expected = {
      {0, 0, 0, 255},  {50, 0, 0, 255},  {100, 0, 0, 255},  {150, 0, 0, 255},
      {0, 50, 0, 255}, {50, 50, 0, 255}, {100, 50, 0, 255}, {150, 50, 0, 255},
  };
  // The last column samples at 0.75, so red ends at 200 * 0.75 = 150 and the source's 200 never
  // appears.
  EXPECT_EQ(t.pixels(), Rgba(expected));
}

TEST(TextureUtils, ScaleDownKeepsTheFirstPixel) {
  engine::Texture t = Gradient(8, 6);
  // Copied before scaling, which changes the texture in place.
  const engine::Color first = t.GetPixel(0, 0);
  TextureUtils::Scale(t, 3, 2);
  EXPECT_EQ(t.width(), 3);
  EXPECT_EQ(t.pixels().size(), 3u * 2u * 4u);
  EXPECT_EQ(t.GetPixel(0, 0), first);
}

TEST(TextureUtils, ScaleNeedsTwoByTwoAndAPositiveTarget) {
  // With a width of one, there is no second column to blend with.
  engine::Texture thin(1, 5, {});
  EXPECT_THROW(TextureUtils::Scale(thin, 4, 4), std::invalid_argument);
  engine::Texture t(2, 2, {});
  EXPECT_THROW(TextureUtils::Scale(t, 0, 4), std::invalid_argument);
  EXPECT_EQ(t.width(), 2) << "a refused scale leaves the texture alone";
}

namespace {

std::string PngBytes(const engine::Texture& texture) {
  const std::string text = TextureUtils::GetBase64String(texture);
  // Four Base64 characters carry three bytes.
  std::string bytes(text.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  // EVP_DecodeBlock counts padding as decoded zero bytes. Eight characters ending in "==" give 6,
  // of which only 4 belong to the picture.
  const size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
  bytes.resize(static_cast<size_t>(n) - padding);
  return bytes;
}

// A loopback server with a picture and a text, and a download routine
// stepped by hand the way the frame loop steps it.
class RemoteTextureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler below reads these bytes, so they are made before the server starts.
    png = PngBytes(Gradient(3, 2));
    server.server.Get("/picture.png",
                      [this](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
    server.server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("not a picture", "text/plain");
    });
    server.Start();
  }
  // The flag is global and would otherwise stay on for later tests.
  void TearDown() override { Dbg::isLoggable = false; }

  void Download(const std::string& url) {
    Dbg::isLoggable = true;
    engine::Routine routine = TextureUtils::GetRemoteTexture(
        client, url, [this](std::shared_ptr<engine::Texture> t) { texture = std::move(t); },
        [this](const std::string& u) { failedUrl = u; });
    // Release hands over the bare coroutine handle, so this function has to resume it and destroy
    // it.
    auto handle = routine.Release();
    // The limit ends a stuck download after roughly five seconds or more, and the check after the
    // loop then fails.
    for (int i = 0; i < 5000 && !handle.done(); ++i) {
      handle.resume();
      if (!handle.done()) {
        // A wait of another kind is stored as -1, which can't match the expected 0.033 seconds.
        waits.insert(handle.promise().kind == engine::WaitKind::RealSeconds ? handle.promise().seconds : -1);
        // Real time has to pass for the request to make progress between steps.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    ASSERT_TRUE(handle.done());
    // A failed download is reported through the callback and the log, not as an error of the
    // routine.
    EXPECT_FALSE(handle.promise().error);
    handle.destroy();
  }

  // Declared before the server and so destroyed after it, because the picture handler reads it.
  std::string png;
  testing_support::LoopbackServer server;
  http::HttpClient client;
  testing_support::LogCapture log;
  std::shared_ptr<engine::Texture> texture;
  std::string failedUrl;
  std::set<float> waits;
};

}  // namespace

TEST_F(RemoteTextureTest, DownloadedImageArrivesAsATexture) {
  Download(server.url("/picture.png"));
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 3);
  EXPECT_EQ(texture->pixels(), Gradient(3, 2).pixels());
  EXPECT_TRUE(failedUrl.empty());
  // Between checks it waits 33 ms of real time, nothing else.
  EXPECT_TRUE(waits.empty() || waits == std::set<float>{0.033f});
}

TEST_F(RemoteTextureTest, FailuresLogTheReasonAndHandBackTheAddress) {
  // The first address has no route; the second answers normally, but with content that is no
  // picture.
  for (const std::string path : {"/missing", "/text"}) {
    failedUrl.clear();
    // Clearing here ties the log check to the current address. It also leaves the second address's
    // lines for the check after the loop.
    log.Clear();
    const std::string url = server.url(path);
    Download(url);
    EXPECT_EQ(failedUrl, url);
    EXPECT_FALSE(texture);
    EXPECT_TRUE(log.Contains(", URL:" + url)) << path;
  }
  EXPECT_TRUE(log.Contains("not a PNG or JPEG image"));
}
