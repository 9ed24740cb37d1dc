/*
 * Checks how the console keeps its input history and stores it in the preferences. Lines go in
 * through Execute, and the result is read back from the console, from the preferences and from the
 * file on disk. A stored history is read during Initialize, so a test that wants one sets the
 * preference first. Text that cannot be read as a list of strings makes Initialize throw before
 * the trigger is created.
 */
#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "ConsoleTestFixture.h"
#include "framework/utils/Json.h"

namespace {

using testing_support::ConsoleTest;

// The stream iterators copy every character, blanks and line breaks included, and a file that
// cannot be opened gives an empty string.
std::string PrefsFileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(ConsoleTest, HistoryKeepsTheTwentyNewestDistinctInputs) {
  InitializeWith();
  VelkConsole& console = VelkConsole::Instance();
  for (int i = 1; i <= 23; ++i) console.Execute("input" + std::to_string(i));
  std::vector<std::string> expected;
  // Of 23 inputs the oldest three fall out, which leaves input23 down to input4, twenty entries.
  for (int i = 23; i >= 4; --i) expected.push_back("input" + std::to_string(i));
  EXPECT_EQ(console.GetHistory(), expected);

  // The seventh newest comes to the front, once.
  console.Execute("  " + expected[6] + " ");
  // Index 6 counted from input23 is input17. The copy is taken before erase removes the element.
  const std::string moved = expected[6];
  expected.erase(expected.begin() + 6);
  expected.insert(expected.begin(), moved);
  EXPECT_EQ(console.GetHistory(), expected);

  // Stored newest first, and on disk at once.
  const std::filesystem::path file = engine().prefs().file();
  const nlohmann::json onDisk = nlohmann::json::parse(PrefsFileText(file));
  ASSERT_TRUE(onDisk.contains(VelkConsole::kHistoryKey));
  // Parsed twice, because the preference is a string that itself holds a JSON array.
  EXPECT_EQ(nlohmann::json::parse(onDisk[VelkConsole::kHistoryKey].get<std::string>()).get<std::vector<std::string>>(),
            expected);

  console.Execute("clear_history");
  // The line that empties the history is itself kept, so one entry remains.
  EXPECT_EQ(console.GetHistory(), std::vector<std::string>{"clear_history"});
}

TEST_F(ConsoleTest, AStoredHistoryComesBackAndABadOneStopsInitialize) {
  engine().prefs().SetString(VelkConsole::kHistoryKey, R"(["b","a"])");
  int triggers = 0;
  VelkConsole::Hooks().createTrigger = [&](VelkConsole&) { ++triggers; };
  InitializeWith();
  EXPECT_EQ(VelkConsole::Instance().GetHistory(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(triggers, 1);

  // An object, an array with an element that is no string, and text that is not JSON.
  for (const char* stored : {R"({"a":1})", R"(["a",1])", "not json"}) {
    SCOPED_TRACE(stored);
    VelkConsole::Destroy();
    engine().prefs().SetString(VelkConsole::kHistoryKey, stored);
    try {
      InitializeWith();
      ADD_FAILURE() << "Initialize read a bad history";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(VelkConsole::kHistoryKey), std::string::npos) << e.what();
    }
    // Still 1 from the good start above: the bad history stops Initialize ahead of the trigger
    // hook.
    EXPECT_EQ(triggers, 1);
    EXPECT_TRUE(VelkConsole::Instance().GetHistory().empty());
  }
}

TEST_F(ConsoleTest, ALineThatIsNotUtf8IsStoredWithoutFailing) {
  InitializeWith();
  // The bytes 0xff and 0xfe occur nowhere in valid UTF-8, and the JSON library by default throws
  // when asked to write such a string.
  VelkConsole::Instance().Execute("say \xff\xfe");
  EXPECT_EQ(VelkConsole::Instance().GetHistory().front(), "say \xff\xfe");
  const std::string stored = engine().prefs().GetString(VelkConsole::kHistoryKey);
  // With exceptions switched off, parse returns a discarded value for bad text, which is not an
  // array, so the check fails without a throw.
  EXPECT_TRUE(nlohmann::json::parse(stored, nullptr, false).is_array()) << stored;
}

}  // namespace
