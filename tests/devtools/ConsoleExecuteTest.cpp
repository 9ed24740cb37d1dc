/*
 * Runs lines through the console and compares the log text each one leaves, the history entry it
 * makes and the value it changes. Run empties the console log first, so an expected list begins
 * with the echo of the line just run. The extra rows add a settable number, a property whose
 * setter throws and a command that throws, to show that a failure ends in red log lines and not in
 * an exception reaching the caller. The values behind the properties are globals that outlive a
 * test, so a test that reads them sets them first.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "ConsoleTestFixture.h"

namespace {

using testing_support::ConsoleTest;

int executeP = 3;
int GetExecuteP() { return executeP; }
void SetExecuteP(int value) { executeP = value; }
// Chooses whether the getter returns 0 or throws. The cmdlist test expects boom to be listed as 0,
// so a test that clears this must set it again.
bool boomReads = true;
int GetBoom() {
  if (!boomReads) throw std::runtime_error("kaput");
  return 0;
}
void SetBoom(int) { throw std::runtime_error("kaput"); }
void Fail() { throw std::runtime_error("kaput"); }

void RegisterExecuteExtras(VelkConsoleBuilder& builder) {
  builder.VelkConsoleProperty("p", &GetExecuteP, &SetExecuteP).VelkConsoleDescription("A test value");
  builder.VelkConsoleProperty("boom", &GetBoom, &SetBoom);
  builder.VelkConsoleCommand("fail", &Fail);
}

const std::string kRed = "<color=red>";
std::string Red(const std::string& text) { return kRed + text + "</color>"; }

TEST_F(ConsoleTest, BuiltInLinesEchoRunAndEnterTheHistory) {
  InitializeWith();
  struct Case {
    std::string input;
    std::vector<std::string> lines;  // the echo first
    std::string historyFront;        // empty: the history is unchanged
  };
  // The echo keeps the input as typed, while the history drops the outer blanks: "  help  cmdlist
  // " is stored as "help  cmdlist", with both inner blanks. Unknown commands and wrong parameters
  // still enter the history; a blank line does not.
  const std::vector<Case> cases = {
      {"   ", {"]"}, ""},
      {"  help  cmdlist ",
       {"]   help  cmdlist ", "Description: Shows all commands", "Usage: cmdlist "},
       "help  cmdlist"},
      {"Cmdlist", {"] Cmdlist", Red("Invalid command")}, "Cmdlist"},
      {"print alpha beta",
       {"] print alpha beta", Red("Invalid parameters"), "Description: Prints log with engine::Log::Info",
        "Usage: print <text:String> "},
       "print alpha beta"},
      {R"(print "x  y")", {R"(] print "x  y")"}, R"(print "x  y")"},
      {"help nope", {"] help nope", Red("Cannot find command 'nope'")}, "help nope"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    // A copy, so it still holds the state before the run when the two are compared below.
    const std::vector<std::string> before = VelkConsole::Instance().GetHistory();
    // Emptied in each round, so the print among the cases does not add to the single engine line
    // counted after the loop.
    log.Clear();
    EXPECT_EQ(Run(c.input), c.lines);
    const std::vector<std::string>& history = VelkConsole::Instance().GetHistory();
    if (c.historyFront.empty()) {
      EXPECT_EQ(history, before);
    } else {
      ASSERT_FALSE(history.empty());
      EXPECT_EQ(history.front(), c.historyFront);
    }
  }
  // The print above went to the engine's information log, quoted words and all.
  Run(R"(print "x  y")");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].severity, engine::LogSeverity::Info);
  EXPECT_EQ(log.lines()[0].text, "x  y");
}

TEST_F(ConsoleTest, CmdlistPadsToTheLongestNameAndPrintsValues) {
  executeP = 3;
  InitializeWith(RegisterExecuteExtras);
  const std::vector<std::string> lines = Run("cmdlist");
  ASSERT_GE(lines.size(), 2u);
  // The width comes from clear_history, the longest name with 13 characters: help gets 9 blanks, p
  // gets 12.
  EXPECT_EQ(lines[1], "help" + std::string(9, ' ') + " : cmd");
  // The command fail is registered after boom, yet the two properties close the listing.
  EXPECT_EQ(lines.back(), "boom" + std::string(9, ' ') + " : 0");
  EXPECT_EQ(lines[lines.size() - 2], "p" + std::string(12, ' ') + " : 3");
  EXPECT_EQ(VelkConsole::Instance().GetHistory().front(), "cmdlist");
}

TEST_F(ConsoleTest, PropertyPrintsSetsAndShowsItsUsage) {
  executeP = 3;
  InitializeWith(RegisterExecuteExtras);
  EXPECT_EQ(Run("p"), (std::vector<std::string>{"] p", "p: 3"}));
  // One value too many is treated as a read: the property prints and stays at 3.
  EXPECT_EQ(Run("p 4 5"), (std::vector<std::string>{"] p 4 5", "p: 3"}));
  EXPECT_EQ(executeP, 3);
  EXPECT_EQ(Run("p 4"), (std::vector<std::string>{"] p 4"}));
  EXPECT_EQ(executeP, 4);
  Run("p x");
  // Compared as one string, because Lines would not show whether the last line ends in a line
  // break.
  EXPECT_EQ(VelkConsole::Logger().Content(),
            "] p x\n" + Red("Invalid parameters") + "\np\nUsage: p <Int32>\nA test value\n");
  // Text that does not convert to a number leaves the 4 set before.
  EXPECT_EQ(executeP, 4);
}

TEST_F(ConsoleTest, AThrowingSetterOrCommandIsReportedAndTheConsoleGoesOn) {
  executeP = 3;
  InitializeWith(RegisterExecuteExtras);
  for (const char* line : {"boom 1", "fail"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Run(line), (std::vector<std::string>{"] " + std::string(line), Red("Execution failed"), Red("kaput")}));
    EXPECT_EQ(VelkConsole::Instance().GetHistory().front(), line);
  }
  // The loop reached the setter and the command; boom without a value reaches the getter.
  boomReads = false;
  EXPECT_EQ(Run("boom"), (std::vector<std::string>{"] boom", Red("Execution failed"), Red("kaput")}));
  boomReads = true;
  EXPECT_EQ(VelkConsole::Instance().GetHistory().front(), "boom");
  EXPECT_EQ(Run("p 9"), (std::vector<std::string>{"] p 9"}));
  EXPECT_EQ(executeP, 9);
}

}  // namespace
