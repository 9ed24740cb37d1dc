#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace {

using engine::LogSeverity;

TEST(Log, PlainTextDropsTheStyleTagsAndKeepsOtherBrackets) {
  struct Case {
    const char* line;
    const char* plain;
  };
  const Case cases[] = {
      {"<color=#00BFFF>[3] [SaveService]All data is saved</color>", "[3] [SaveService]All data is saved"},
      {"<size=20><b>big</b></size> <i>slanted</i> <u>under</u>", "big slanted under"},
      {"Pool<Entity> of 3 < 4 > 2", "Pool<Entity> of 3 < 4 > 2"},
      {"<sprite name=\"gold\"> stays", "<sprite name=\"gold\"> stays"},
      {"an open <color=#FF0000 never closed", "an open <color=#FF0000 never closed"},
      {"</size=3> is no end tag", "</size=3> is no end tag"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Log::PlainText(c.line), c.plain) << c.line;
}

TEST(Log, TheConsoleShowsPlainTextFromItsLeastSeverityWhileListenersHearEveryLine) {
  std::vector<std::string> heard;
  const int id = engine::Log::AddListener([&](LogSeverity, std::string_view line) { heard.emplace_back(line); });
  engine::Log::SetConsoleOutput(true);  // other tests keep the console quiet
  engine::Log::SetConsoleSeverity(LogSeverity::Warning);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  engine::Log::Info("<color=#00BFFF>saved</color>");
  engine::Log::Warning("<color=#FFFF00>no clip</color>");
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  engine::Log::SetConsoleSeverity(LogSeverity::Info);
  testing::internal::CaptureStdout();
  engine::Log::Info("<b>back</b>");
  const std::string again = testing::internal::GetCapturedStdout();
  engine::Log::RemoveListener(id);
  engine::Log::SetConsoleOutput(false);

  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "W no clip\n");
  EXPECT_EQ(again, "back\n");
  const std::vector<std::string> expected{"<color=#00BFFF>saved</color>", "<color=#FFFF00>no clip</color>",
                                          "<b>back</b>"};
  EXPECT_EQ(heard, expected);
}

}  // namespace
