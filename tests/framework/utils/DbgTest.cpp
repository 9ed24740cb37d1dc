/*
 * Follows log calls from Dbg into the fixture's captured log and checks what each line carries:
 * severity, frame number, calling class and optional color. Information lines depend on the static
 * isLoggable switch, while warnings and errors are written regardless of it. The class name is cut
 * out of the compiler's function signature, which the last test feeds with samples directly.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <thread>

#include "framework/utils/Dbg.h"
#include "framework/utils/StringLoggingExtensions.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

// Counts how often an Expensive is turned into text, so a test can tell that a message was dropped
// before formatting and not after it.
int formatted = 0;
struct Expensive {};
std::ostream& operator<<(std::ostream& out, const Expensive&) {
  ++formatted;
  return out << "expensive";
}

// Its name is part of the expected log lines. It sits in an anonymous namespace, so the lines also
// show that this qualifier is left out.
class SaveService {
 public:
  void Save() { Dbg::LogWarning("saving"); }
  void SaveInfo() { Dbg::Log("info", "FF0000"); }
  void Missing() { Dbg::LogError(nullptr); }
};

class DbgTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    // The switch is static and outlives the test, so a test that turns it on would otherwise
    // change what later tests log.
    Dbg::isLoggable = false;
    EngineTest::TearDown();
  }
};

TEST_F(DbgTest, InformationLinesAreOffByDefaultAndCostNoFormatting) {
  formatted = 0;
  Dbg::Log(Expensive{});
  Dbg::Log(Expensive{}, "FF0000");
  Dbg::LogAsync(Expensive{});
  Dbg::LogAsync(Expensive{}, "FF0000");
  EXPECT_EQ(formatted, 0);
  EXPECT_TRUE(log.lines().empty());

  Dbg::LogWarning("w");
  Dbg::LogError("e");
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].severity, engine::LogSeverity::Warning);
  EXPECT_EQ(log.lines()[1].severity, engine::LogSeverity::Error);
}

TEST_F(DbgTest, LinesCarryFrameAndCallingClass) {
  // Run before the first log call, so the lines carry frame 3.
  RunFrames(3);
  SaveService service;
  service.Save();
  service.Missing();
  // Turned on only now, since SaveInfo is the one call here that needs it.
  Dbg::isLoggable = true;
  service.SaveInfo();
  const auto texts = log.texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "[3] [SaveService]saving");
  // A null message still writes the prefix, with nothing after it.
  EXPECT_EQ(texts[1], "[3] [SaveService]");
  EXPECT_EQ(texts[2], "<color=#FF0000>[3] [SaveService]info</color>");
}

TEST_F(DbgTest, LinesFromAWorkerThreadCarryFrameMinusOne) {
  RunFrames(5);
  std::thread worker([] {
    Dbg::LogErrorAsync("async failure");
    Dbg::LogError("plain failure");
  });
  // The join makes both worker lines complete before they are read.
  worker.join();
  const auto texts = log.texts();
  ASSERT_EQ(texts.size(), 2u);
  // Searching backward from position 0 can match only at the start, so this is a prefix test. The
  // class part is left open.
  EXPECT_EQ(texts[0].rfind("[-1] [", 0), 0u) << texts[0];
  EXPECT_EQ(texts[1].rfind("[-1] [", 0), 0u) << texts[1];
}

TEST(StringLoggingExtensions, WrapsTextInRichTextTags) {
  using namespace StringLoggingExtensions;
  EXPECT_EQ(Colored("abc", "FF0000"), "<color=#FF0000>abc</color>");
  EXPECT_EQ(Sized("abc", 24), "<size=24>abc</size>");
  EXPECT_EQ(Bold("abc"), "<b>abc</b>");
  EXPECT_EQ(Italics("abc"), "<i>abc</i>");
}

TEST(DbgClassOf, NamesTheDeclaringClassOfACompilerSignature) {
  struct Case {
    const char* signature;
    const char* expected;
  };
  // The class is the last named scope before the function. Colons and spaces inside template
  // arguments must not split the name, template arguments are dropped, and a lambda counts for the
  // class whose method holds it. Free functions give an empty name, even with qualified types
  // among their parameters.
  const Case cases[] = {
      {"void SaveService::Save()", "SaveService"},
      {"std::string ns::Outer<int>::Inner::Get(int) const", "Inner"},
      {"void ns::Box<std::vector<int> >::Put(int)", "Box"},
      {"SaveService::Save()::<lambda()>", "SaveService"},
      {"void (anonymous namespace)::SaveService::Save()", "SaveService"},  // clang's forms
      {"auto (anonymous namespace)::SaveService::Save()::(anonymous class)::operator()() const", "SaveService"},
      {"static void ns::(anonymous namespace)::In::F()", "In"},
      {"void ns::Box<int>::Put(int) [T = int]", "Box"},
      {"int main()", ""},
      {"void Free(const std::map<int, int>&)", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Dbg::ClassOf(c.signature), c.expected) << c.signature;
}

}  // namespace
