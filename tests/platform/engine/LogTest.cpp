/*
 * Checks the text the log writes: style tags are dropped for the console, and unfit bytes are
 * escaped and long lines cut for console and listeners alike. Listeners get the tags as they were
 * logged. Console settings and listeners belong to the whole process, so the tests that change
 * them remove their listener and silence the console again at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/SafeText.h"

namespace {

using engine::LogSeverity;

TEST(Log, PlainTextDropsTheStyleTagsAndKeepsOtherBrackets) {
  struct Case {
    const char* line;
    const char* plain;
  };
  // A bracket is dropped only as part of a complete style tag: an unknown name, a tag that is
  // never closed and an end tag with a value all stay as text.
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
  // Both streams are captured, because info lines go to standard output and warnings to standard
  // error.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  engine::Log::Info("<color=#00BFFF>saved</color>");
  engine::Log::Warning("<color=#FFFF00>no clip</color>");
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  // Back to the lowest level, which the line below proves by reaching the console again.
  engine::Log::SetConsoleSeverity(LogSeverity::Info);
  testing::internal::CaptureStdout();
  engine::Log::Info("<b>back</b>");
  const std::string again = testing::internal::GetCapturedStdout();
  engine::Log::RemoveListener(id);
  engine::Log::SetConsoleOutput(false);

  EXPECT_EQ(out, "");
  // A warning is marked with a leading W, while an info line has no mark.
  EXPECT_EQ(err, "W no clip\n");
  EXPECT_EQ(again, "back\n");
  const std::vector<std::string> expected{"<color=#00BFFF>saved</color>", "<color=#FFFF00>no clip</color>",
                                          "<b>back</b>"};
  EXPECT_EQ(heard, expected);
}

// Saved text reaches log lines. Whatever it holds, the line written is one
// line of valid UTF-8, its bad bytes escaped, and bounded.
TEST(Log, EveryLineIsOneBoundedLineOfValidUtf8) {
  struct Case {
    const char* name;
    std::string text;
    std::string written;  // the whole line, or its start when cut
  };
  const std::string big(5'000'000, 'a');
  // The NUL case gives its length, 15, since a plain literal would end at the NUL. The split
  // literal keeps the c out of the hex escape before it. ED A0 80 would encode a surrogate, which
  // UTF-8 forbids. In the last case "value: " takes 7 bytes of the limit, leaving the limit less 7
  // for the letters.
  const Case cases[] = {
      {"a NUL", std::string("name: ab\0cd end", 15), "name: ab\\0cd end"},
      {"a line feed", "name: ab\nE [0] [SaveService]forged", "name: ab\\nE [0] [SaveService]forged"},
      {"a carriage return", "name: ab\rcd", "name: ab\\rcd"},
      {"other controls",
       "a\tb\x01"
       "c\x7F",
       "a\\tb\\x01c\\x7F"},
      {"0xFF bytes", "name: \xFF\xFE ok", "name: \\xFF\\xFE ok"},
      {"a cut sequence and a surrogate", "\xC3 \xED\xA0\x80 \xF0\x9F\x98", "\\xC3 \\xED\\xA0\\x80 \\xF0\\x9F\\x98"},
      {"valid UTF-8 stays", "caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80"},
      {"a long value", "value: " + big, "value: " + std::string(engine::kMaxLogLineBytes - 7, 'a') + "... ("},
  };
  std::vector<std::string> heard;
  const int id = engine::Log::AddListener([&](LogSeverity, std::string_view line) { heard.emplace_back(line); });
  engine::Log::SetConsoleOutput(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    testing::internal::CaptureStderr();
    engine::Log::Error(c.text);
    const std::string console = testing::internal::GetCapturedStderr();
    ASSERT_EQ(heard.size(), 1u);
    // Makes sure there is a mark and a line feed to cut off below.
    ASSERT_GE(console.size(), 3u);
    EXPECT_EQ(console.substr(0, 2), "E ");
    EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 1) << "one line";
    EXPECT_EQ(console.back(), '\n');
    // Both outputs must pass the same checks; the console's loses its two-byte mark and its line
    // feed first, three bytes in all.
    for (const std::string& line : {heard[0], console.substr(2, console.size() - 3)}) {
      EXPECT_EQ(line.rfind(c.written, 0), 0u) << line.substr(0, 80);
      // The 40 bytes leave room for the note that follows a cut.
      EXPECT_LE(line.size(), engine::kMaxLogLineBytes + 40);
      EXPECT_EQ(line.find('\0'), std::string::npos);
      // Escaping again changes nothing, so no bad byte is left and the backslashes already written
      // are not doubled.
      EXPECT_EQ(engine::SafeText(line, line.size()), line) << "valid UTF-8 without a control character";
    }
  }
  engine::Log::RemoveListener(id);
  engine::Log::SetConsoleOutput(false);
}

}  // namespace
