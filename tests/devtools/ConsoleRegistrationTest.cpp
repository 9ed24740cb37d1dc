/*
 * Checks what Initialize makes of the registered rows and the aliases from the settings, and how
 * the console then looks them up and runs them. A test writes its settings before InitializeWith,
 * since aliases are taken up while the console starts. Registration goes row by row, so a conflict
 * throws and leaves the earlier rows in place. Other tests cover the quick access menu, name
 * lookup, parameter suggestions, and what stays after Destroy. Functions that only need to show
 * they were called write to one shared list.
 */
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ConsoleTestFixture.h"

namespace {

using testing_support::ConsoleTest;

// Collects the order in which the quick access functions run. It outlives a test, so the test that
// reads it clears it first.
std::vector<std::string> ran;
void RunA() { ran.push_back("A"); }
void RunB() { ran.push_back("B"); }
void RunC() { ran.push_back("C"); }
void RunD() { ran.push_back("D"); }
void Nothing() {}
int registrationValue = 1;
int GetRegistrationValue() { return registrationValue; }
void SetRegistrationValue(int value) { registrationValue = value; }
// Puts the typed text into its first suggestion, so a result shows that the text reached the
// provider.
std::vector<std::string> ValueSuggestions(const std::string& text) { return {"one:" + text, "two"}; }
std::optional<std::vector<std::string>> BrokenSuggestions(const std::string&) {
  throw std::runtime_error("no list here");
}

// Three kinds of alias: one with a short command name, one with an empty command name, and one
// without a category. The last has a name of 24 characters, longer than clear_history with 13, so
// it would change the cmdlist padding if alias names counted.
constexpr const char* kAliases = R"({"command_aliases": [
  {"name": "List", "command": "cmdlist", "alias_command": "ls", "category": "Default"},
  {"name": "Clear", "command": "clear", "alias_command": "", "category": "Tools"},
  {"name": "Hello", "command": "print hello", "alias_command": "a_much_longer_alias_name"}]})";

TEST_F(ConsoleTest, ANameRegisteredTwiceStopsInitializeThere) {
  UseConsoleSettings(kAliases);
  // Aliases, a stored history and a trigger hook are all prepared, so that their absence
  // afterwards shows how far Initialize got.
  engine().prefs().SetString(VelkConsole::kHistoryKey, R"(["stored"])");
  int triggers = 0;
  VelkConsole::Hooks().createTrigger = [&](VelkConsole&) { ++triggers; };
  try {
    InitializeWith([](VelkConsoleBuilder& builder) {
      builder.VelkConsoleCommand("x", &Nothing);
      builder.VelkConsoleQuickAccess("Default", 0, &RunA, "RunA");
      // Repeats the first row. The two rows before it must survive, and "after" must not be
      // reached.
      builder.VelkConsoleCommand("x", &Nothing);
      builder.VelkConsoleCommand("after", &Nothing);
    });
    ADD_FAILURE() << "a second x was registered";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("'x'"), std::string::npos) << e.what();
  }
  VelkConsole& console = VelkConsole::Instance();
  EXPECT_EQ(console.GetCommands("x"), std::vector<std::string>{"x"});
  EXPECT_TRUE(console.GetCommands("after").empty());
  EXPECT_TRUE(console.GetCommands("ls").empty());
  ASSERT_NE(console.GetQuickAccesses("Default"), nullptr);
  // Just the RunA entry. The aliases List and Hello would also land in Default if they had been
  // added.
  EXPECT_EQ(console.GetQuickAccesses("Default")->size(), 1u);
  EXPECT_EQ(console.GetQuickAccesses("Tools"), nullptr);
  EXPECT_TRUE(console.GetHistory().empty());
  EXPECT_EQ(triggers, 0);

  // A property name twice, and an alias over a command, stop it the same way.
  VelkConsole::Destroy();
  EXPECT_THROW(InitializeWith([](VelkConsoleBuilder& builder) {
                 builder.VelkConsoleProperty("v", &GetRegistrationValue, &SetRegistrationValue);
                 builder.VelkConsoleProperty("v", &GetRegistrationValue, &SetRegistrationValue);
               }),
               std::runtime_error);
  VelkConsole::Destroy();
  // The alias settings from the start of the test still apply, so the alias ls meets a command
  // already registered as ls.
  EXPECT_THROW(InitializeWith([](VelkConsoleBuilder& builder) { builder.VelkConsoleCommand("ls", &Nothing); }),
               std::runtime_error);
}

void TakeText(const std::string&) {}

TEST_F(ConsoleTest, MarkersThatDoNotFitTheirFunctionStopInitialize) {
  // TakeText has one parameter. The tables give it no name, then two names, then a description for
  // "txt" where the parameter is named "text".
  const std::vector<VelkConsole::RegisterAll> tables = {
      [](VelkConsoleBuilder& builder) { builder.VelkConsoleCommand("say", &TakeText); },
      [](VelkConsoleBuilder& builder) {
        builder.VelkConsoleCommand("say", &TakeText, {"a", "b"});
      },
      [](VelkConsoleBuilder& builder) {
        builder.VelkConsoleCommand("say", &TakeText, {"text"}).VelkConsoleParameter("txt", "What to say");
      },
  };
  for (const VelkConsole::RegisterAll& table : tables) {
    // Each table starts from a console with nothing registered; otherwise the built-in rows of the
    // round before would clash and throw a runtime_error instead.
    VelkConsole::Destroy();
    try {
      InitializeWith(table);
      ADD_FAILURE() << "a marker that does not fit was taken";
    } catch (const std::logic_error& e) {
      // A marker that does not fit is reported as a logic_error, unlike the runtime_error for a
      // name taken twice, and the message names the command.
      EXPECT_NE(std::string(e.what()).find("'say'"), std::string::npos) << e.what();
    }
  }
}

TEST_F(ConsoleTest, AliasesRunTheirLineAndFillTheQuickAccessMenu) {
  UseConsoleSettings(kAliases);
  InitializeWith();
  VelkConsole& console = VelkConsole::Instance();
  const std::vector<std::string> lines = Run("ls");
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "] ls");
  // The alias passes its line through the console again, so a second echo follows the first.
  EXPECT_EQ(lines[1], "] cmdlist");
  // Alias names do not widen the listing.
  EXPECT_EQ(lines[2], "help" + std::string(9, ' ') + " : cmd");
  // The line behind the alias enters the history first, which leaves the alias itself in front.
  EXPECT_EQ(console.GetHistory()[0], "ls");
  EXPECT_EQ(console.GetHistory()[1], "cmdlist");

  EXPECT_EQ(console.GetQuickAccessCategories(), (std::vector<std::string>{"Default", "Tools"}));
  const std::vector<velk::QuickAccess>* tools = console.GetQuickAccesses("Tools");
  ASSERT_NE(tools, nullptr);
  ASSERT_EQ(tools->size(), 1u);
  EXPECT_EQ((*tools)[0].Name(), "Clear");
  const std::vector<std::string> all = console.GetCommands("");
  // Clear has an empty alias command, so it shows up in the quick access menu but not among the
  // commands.
  EXPECT_EQ(std::count(all.begin(), all.end(), "Clear"), 0);
  EXPECT_EQ(std::count(all.begin(), all.end(), "ls"), 1);

  // Gives the log some text to lose; without it an empty log would not prove that clear ran.
  VelkConsole::Logger().Log("before");
  console.ExecuteQuickAccess("Tools", 0);
  EXPECT_EQ(VelkConsole::Logger().Content(), "");
  // An alias started from the menu records its command, not its menu name.
  EXPECT_EQ(console.GetHistory()[0], "clear");
}

TEST_F(ConsoleTest, QuickAccessSortsByPriorityKeepingRegistrationOrder) {
  InitializeWith([](VelkConsoleBuilder& builder) {
    // Lower numbers come first: RunB at -100, RunC at 0, then RunA and RunD, both at 5, in the
    // order they were registered.
    builder.VelkConsoleQuickAccess("Tools", 5, &RunA, "RunA");
    builder.VelkConsoleQuickAccess("Tools", -100, &RunB, "RunB");
    builder.VelkConsoleQuickAccess("Tools", 0, &RunC, "RunC");
    builder.VelkConsoleQuickAccess("Tools", 5, &RunD, "RunD");
    // An empty category is filed under Default.
    builder.VelkConsoleQuickAccess("", 0, &Nothing, "Nothing");
  });
  VelkConsole& console = VelkConsole::Instance();
  std::vector<std::string> names;
  for (const velk::QuickAccess& entry : *console.GetQuickAccesses("Tools")) names.push_back(entry.Name());
  EXPECT_EQ(names, (std::vector<std::string>{"RunB", "RunC", "RunA", "RunD"}));
  // Categories keep the order in which they first appear; sorted by name, Default would come
  // before Tools.
  EXPECT_EQ(console.GetQuickAccessCategories(), (std::vector<std::string>{"Tools", "Default"}));

  ran.clear();
  // The index counts in the sorted order, so 0 runs RunB although RunA was registered first.
  for (int i = 0; i < 4; ++i) console.ExecuteQuickAccess("Tools", i);
  EXPECT_EQ(ran, (std::vector<std::string>{"B", "C", "A", "D"}));
  VelkConsoleLogger::Clear();
  // An index below zero, one past the last entry and an unknown category are ignored: nothing runs
  // and nothing is logged.
  console.ExecuteQuickAccess("Tools", -1);
  console.ExecuteQuickAccess("Tools", 4);
  console.ExecuteQuickAccess("Nope", 0);
  EXPECT_EQ(ran.size(), 4u);
  EXPECT_EQ(VelkConsole::Logger().Content(), "");
  EXPECT_EQ(console.GetQuickAccesses("Nope"), nullptr);
}

TEST_F(ConsoleTest, LookupsListNamesInRegistrationOrderAndAskProviders) {
  InitializeWith([](VelkConsoleBuilder& builder) {
    // A provider may come before what it serves.
    builder.VelkConsoleParameterAutoComplete("value", "ignored", &ValueSuggestions);
    builder.VelkConsoleProperty("value", &GetRegistrationValue, &SetRegistrationValue);
    builder.VelkConsoleProperty("broken", &GetRegistrationValue, &SetRegistrationValue);
    builder.VelkConsoleParameterAutoComplete("broken", "", &BrokenSuggestions);
    // No command is called missing. Registration accepts this provider, and a lookup for it later
    // gives nullopt.
    builder.VelkConsoleParameterAutoComplete("missing", "cmd", &ValueSuggestions);
  });
  VelkConsole& console = VelkConsole::Instance();
  EXPECT_EQ(console.GetCommands(""), (std::vector<std::string>{"help", "cmdlist", "clear_history", "print", "clear",
                                                               "snapshot", "value", "broken"}));
  // Matches by prefix in registration order, so clear_history comes before the exact match. Case
  // counts, which is why "Help" finds nothing.
  EXPECT_EQ(console.GetCommands("clear"), (std::vector<std::string>{"clear_history", "clear"}));
  EXPECT_TRUE(console.GetCommands("Help").empty());

  // help takes one parameter, so index 0 has suggestions and both 1 and -1 give nullopt.
  EXPECT_EQ(console.GetParameterAutoComplete("help", 1, "c"), std::nullopt);
  EXPECT_EQ(console.GetParameterAutoComplete("help", -1, "c"), std::nullopt);
  EXPECT_EQ(console.GetParameterAutoComplete("help", 0, "c"),
            (std::vector<std::string>{"cmdlist", "clear_history", "clear"}));
  EXPECT_EQ(console.GetParameterAutoComplete("print", 0, "x"), std::nullopt);
  // The property's provider answers even for index 7, and its registered parameter name "ignored"
  // plays no part.
  EXPECT_EQ(console.GetParameterAutoComplete("value", 7, "t"), (std::vector<std::string>{"one:t", "two"}));
  EXPECT_EQ(console.GetParameterAutoComplete("missing", 0, "t"), std::nullopt);

  VelkConsoleLogger::Clear();
  // A provider that throws counts as having no suggestions, and the failure goes to the console
  // log as two red lines.
  EXPECT_EQ(console.GetParameterAutoComplete("broken", 0, "t"), std::nullopt);
  EXPECT_EQ(VelkConsole::Logger().Content(), "<color=red>Execution failed</color>\n<color=red>no list here</color>\n");
}

TEST_F(ConsoleTest, DestroyLeavesAFreshConsoleWithNothingRegistered) {
  InitializeWith();
  VelkConsole::Instance().Execute("cmdlist");
  // Taken before Destroy, to compare the address of the logger afterwards.
  VelkConsoleLogger* logger = &VelkConsole::Logger();
  int destroyed = 0;
  VelkConsole::Hooks().destroy = [&](VelkConsole&) { ++destroyed; };
  VelkConsole::Destroy();
  EXPECT_EQ(destroyed, 1);
  VelkConsole& fresh = VelkConsole::Instance();
  EXPECT_TRUE(fresh.GetCommands("").empty());
  EXPECT_TRUE(fresh.GetQuickAccessCategories().empty());
  EXPECT_TRUE(fresh.GetHistory().empty());
  // Even help is unknown, because the built-in commands are rows that Initialize adds and this
  // console has not been initialized.
  EXPECT_EQ(Run("help"), (std::vector<std::string>{"] help", "<color=red>Invalid command</color>"}));
  // The log outlives the console: the game keeps writing to it.
  EXPECT_EQ(&VelkConsole::Logger(), logger);
}

TEST_F(ConsoleTest, ToggleWaitsForTheScreen) {
  // SetUp emptied the hooks, so this call finds no screen to toggle. It is not made up for later:
  // the count below is 1, not 2.
  VelkConsole::Instance().Toggle();
  int toggles = 0;
  VelkConsole::Hooks().toggle = [&](VelkConsole&) { ++toggles; };
  VelkConsole::Instance().Toggle();
  EXPECT_EQ(toggles, 1);
}

TEST_F(ConsoleTest, AnAliasThatRunsItselfFailsOnceAndTheConsoleGoesOn) {
  UseConsoleSettings(R"({"command_aliases": [{"name": "Loop", "command": "loop", "alias_command": "loop"}]})");
  InitializeWith();
  const std::vector<std::string> lines = Run("loop");
  // The typed line and the alias line are each echoed once; the third entry into loop is refused
  // before its echo.
  EXPECT_EQ(lines, (std::vector<std::string>{"] loop", "] loop", "<color=red>Execution failed</color>",
                                             "<color=red>The alias line 'loop' runs itself</color>"}));
  // The same four lines again: the mark that stops the loop must be released after a failure, or
  // the second run would be refused at once.
  EXPECT_EQ(Run("loop").size(), 4u);
  EXPECT_EQ(VelkConsole::Instance().GetHistory().front(), "loop");
}

}  // namespace
