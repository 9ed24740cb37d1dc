/*
 * Types lines into the developer console of a running headless game and checks the registry, the
 * console's text and the game state behind it. GameCommands holds the expected table, which the
 * first test compares with the registry in content and order. Most lines go through Type, which
 * empties the text, runs the line, lets frames pass and returns the output split into lines. Where
 * the raw text matters, or the text before the next frame, a test calls Execute itself. Gold is
 * compared with its value at the start of the test, so the amount a new game gives does not
 * matter.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/console/ConsoleGameFixture.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/player_level/PlayerLevelUpSystem.h"
#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "game/events/darkest_dungeon/DarkestDungeonExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "support/AnalyticsEvents.h"

namespace {

// One expected parameter. The type is the name that the console prints in its usage line, as in
// <amount:Double>, and completes tells whether the parameter has a completion function.
struct ParameterRow {
  const char* id;
  const char* type;
  bool completes;
};
// One expected command; an empty parameter list means that it takes none.
struct CommandRow {
  const char* id;
  std::vector<ParameterRow> parameters;
};

// The game's commands, in the order the console lists them.
const std::vector<CommandRow>& GameCommands() {
  // The comparison is sensitive to order, so a new game command needs its row at the place where
  // it is registered, not at the end. An id longer than 43 characters also changes the expected
  // maxIdLength and the padding in the cmdlist test.
  static const std::vector<CommandRow> rows = {
      {"add_currency", {{"currencyId", "String", true}, {"amount", "Double", false}}},
      {"remove_currency", {{"currencyId", "String", true}, {"amount", "Double", false}}},
      {"level_up", {{"count", "Int32", false}}},
      {"set_order_count", {{"amount", "Int32", false}}},
      {"fill_board", {}},
      {"clear_board", {}},
      {"reset_prod_data", {}},
      {"goldenbush", {}},
      {"enable_premium_land", {}},
      {"enable_premium_sea", {}},
      {"premium_sea_dolphin", {}},
      {"premium_sea_crate", {}},
      {"reset_seed_rain", {}},
      {"reset_double_seed", {}},
      {"reset_giant_booster", {}},
      {"test_spawn_sea_crate", {}},
      {"destroy_sea_crates", {}},
      {"add_item", {{"id", "String", true}}},
      {"add_all_items", {{"level", "Int32", false}, {"rarity", "String", true}}},
      {"unequip_all_items", {}},
      {"print_item_effects", {}},
      {"print_segment", {}},
      {"set_segment", {{"id", "String", true}}},
      {"reset_rotating_offer", {}},
      {"print_possible_rotating_offers", {}},
      {"create_pirate_offer", {}},
      {"expire_pirate_offer", {}},
      {"print_possible_pirate_offers", {}},
      {"show_chain_offer", {}},
      {"disable_tutorial", {}},
      {"next_tutorial_step", {}},
      {"add_skill", {{"id", "String", true}, {"level", "Int32", false}}},
      {"enter_event", {{"eventId", "String", true}}},
      {"show_generic_popup_command",
       {{"title", "String", false}, {"text", "String", false}, {"buttonText", "String", false}}},
      {"set_test", {{"variantKey", "String", true}}},
      {"set_test_force", {{"variantKey", "String", true}}},
      {"redeem_code_deep_link_call", {{"isDirect", "Boolean", false}, {"redeemCode", "String", false}}},
      {"delete_redeem_code_claim", {{"redeemCode", "String", false}}},
      {"is_redeem_code_deep_link_called_before", {{"redeemCode", "String", false}}},
      {"list_surveys", {}},
      {"open_survey_popup", {}},
      {"open_survey", {{"surveyKey", "String", false}}},
      {"survey_deep_link_call",
       {{"surveyKey", "String", false}, {"token", "String", false}, {"signature", "String", false}}},
      {"reset_showed_surveys", {}},
      {"reset_rewarded_surveys", {}},
      {"delete_survey_answer_by_participant", {{"surveyKey", "String", false}}},
      {"is_survey_deep_link_called_before", {{"surveyKey", "String", false}}},
      {"get_first_interstitial_ad_revenue_paid_info", {}},
      {"get_last_interstitial_ad_revenue_paid_info", {}},
      {"get_first_rewarded_ad_revenue_paid_info", {}},
      {"get_last_rewarded_ad_revenue_paid_info", {}},
      {"get_total_interstitial_watched", {}},
      {"get_total_rewarded_watched", {}},
      {"test_zip_compressor", {}},
      {"test_gzip_compressor", {}},
      {"test_seven_zip_compressor", {}},
      {"compare_compression_methods", {}},
      {"list_abtests", {}},
      {"test_message_pack_serializer", {}},
      {"test_protobuf_serializer", {}},
      {"compare_serializers", {}},
      {"firebase_logout", {}},
      {"firebase_delete_user", {}},
      {"firebase_save", {}},
      {"firebase_recover", {}},
      {"manual_reload", {}},
      {"show_recover_result_popup", {}},
      {"trigger_interstitial", {}},
      {"disable_forced_ads", {}},
      {"open_invite_popup", {}},
      {"generate_invite_link", {}},
      {"fake_invite_install", {}},
      {"test_invite", {{"totalCount", "Int64", false}, {"lastClaimedCount", "Int64", false}}},
      {"reset_invite_claims", {}},
      {"reset_invite_acknowledgements", {}},
      {"reset_invites", {}},
  };
  return rows;
}

// The ids come in the map's own iteration order, which the registration test takes to be the order
// in which commands were added.
std::vector<std::string> CommandIds(const velk::ConsoleRegistry& registry) {
  std::vector<std::string> ids;
  for (const auto& [id, command] : registry.commandMap) ids.push_back(id);
  return ids;
}

// Reads the meta context afresh on each call, so calls before and after a typed line show what the
// line changed.
double Gold() { return CurrencyExtensions::GetCurrency(Contexts::sharedInstance().meta(), "gold"); }

// The fragment has to lie within a single line; text that runs over a line break is not found.
bool Holds(const std::vector<std::string>& lines, const std::string& fragment) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

// Information lines reach the log while it lives.
struct LoggingOn {
  // The destructor puts the former value back, also when a failed ASSERT leaves the scope early.
  LoggingOn() : was(Dbg::isLoggable) { Dbg::isLoggable = true; }
  ~LoggingOn() { Dbg::isLoggable = was; }
  bool was;
};

}  // namespace

TEST_F(ConsoleGameTest, TheGameRegistersItsCommandsAfterTheConsolesOwnWithTheirParametersAndCompletions) {
  const velk::ConsoleRegistry& registry = Console().registry();
  std::vector<std::string> ids = CommandIds(registry);
  // The first game command splits the list: what stands before it belongs to the console and its
  // tools, the rest to the game and the aliases.
  const auto game = std::find(ids.begin(), ids.end(), "add_currency");
  // Without this check a missing add_currency would put the whole list into the first half and
  // leave the second empty.
  ASSERT_NE(game, ids.end());
  std::vector<std::string> before(ids.begin(), game);
  // The snapshot tool's row sits between the console's and the game's.
  before.erase(std::remove(before.begin(), before.end(), "snapshot"), before.end());
  EXPECT_EQ(before, (std::vector<std::string>{"help", "cmdlist", "clear_history", "print", "clear"}));

  std::vector<std::string> expected;
  for (const CommandRow& row : GameCommands()) expected.push_back(row.id);
  std::vector<std::string> after(game, ids.end());
  // The aliases come from the console's settings and not from the game's table, so they are taken
  // out before the comparison.
  after.erase(std::remove_if(after.begin(), after.end(), &IsAlias), after.end());
  EXPECT_EQ(after, expected)
      << "the game's rows only, in order: the developer operations without a console name stay unregistered";

  // Developer operations that no console name marks.
  for (const char* unmarked :
       {"print_safe_area", "start_fishing", "switch", "start", "reset_cooldown", "move_road_board", "road_board",
        "reset_island_levels", "complete_world", "add_map_progression", "open", "set_treasure_room"})
    EXPECT_FALSE(registry.commandMap.contains(unmarked)) << unmarked;

  for (const CommandRow& row : GameCommands()) {
    SCOPED_TRACE(row.id);
    // A missing id makes at() throw, since the EXPECT on the id list above reports a difference
    // but does not stop the test.
    const velk::Command& command = registry.commandMap.at(row.id);
    EXPECT_FALSE(command.description.has_value());
    // The counts must agree before the loop, which indexes both lists with the same i.
    ASSERT_EQ(command.parameters.size(), row.parameters.size());
    for (size_t i = 0; i < row.parameters.size(); ++i) {
      const velk::Parameter& parameter = command.parameters[i];
      EXPECT_EQ(parameter.id, row.parameters[i].id);
      EXPECT_EQ(parameter.type, row.parameters[i].type);
      // This looks at whether a completion function is set and does not call it; the lists
      // themselves are checked in the completions test.
      EXPECT_EQ(static_cast<bool>(parameter.autoComplete), row.parameters[i].completes) << parameter.id;
      EXPECT_FALSE(parameter.description.has_value());
    }
  }

  ASSERT_EQ(registry.propertyMap.size(), 1u);
  const velk::Property& level = registry.propertyMap.at("player_level");
  EXPECT_EQ(level.type, "Int32");
  EXPECT_FALSE(level.description.has_value());
  EXPECT_EQ(registry.maxIdLength, 43) << "get_first_interstitial_ad_revenue_paid_info";
}

TEST_F(ConsoleGameTest, CmdlistPadsEveryNameToTheLongestGameCommand) {
  // With no frames run, the player level that the last line prints and the one read for the
  // comparison belong to the same moment.
  const std::vector<std::string> lines = Type("cmdlist", 0);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "help" + std::string(39, ' ') + " : cmd");
  // The property comes after the commands and shows its present value in place of the word cmd.
  // Its 12 characters and 31 spaces again make 43.
  EXPECT_EQ(lines.back(),
            "player_level" + std::string(31, ' ') + " : " + std::to_string(PlayerLevelUpSystem::GetPlayerLevel()));
  EXPECT_TRUE(Holds(lines, "get_first_interstitial_ad_revenue_paid_info : cmd"));
  // Here 30 characters and 13 spaces make 43.
  EXPECT_TRUE(Holds(lines, "print_possible_rotating_offers" + std::string(13, ' ') + " : cmd"));
}

TEST_F(ConsoleGameTest, AddAndRemoveCurrencyChangeTheGoldAndReportAConsoleGrant) {
  const double gold = Gold();
  struct Case {
    const char* line;
    const char* event;
    double goldAfter;
  };
  // The cases build on each other: 25 in and then 5 out leaves 20 above the start, so their order
  // matters.
  for (const Case& c : {Case{"add_currency gold 25", "econ_earn", gold + 25},
                        Case{"remove_currency gold 5", "econ_spend", gold + 20}}) {
    SCOPED_TRACE(c.line);
    {
      // The analytics handler writes what it sends to the information log.
      const LoggingOn logging;
      Type(c.line);
    }
    EXPECT_EQ(Gold(), c.goldAfter);
    // The log is not emptied between the cases. Each looks for its own event name, so the spend
    // does not count the earn before it.
    const std::vector<Json> sent = testing_support::AnalyticsEvents(log, c.event);
    ASSERT_EQ(sent.size(), 1u);
    // The spend carries the type console_add as well; the event's name is what tells the two
    // apart.
    EXPECT_EQ(sent[0]["type"], "console_add");
    EXPECT_EQ(sent[0]["item_id"], "gold");
    EXPECT_EQ(sent[0]["currency"], "gold");
  }

  // The word lots does not read as a Double, so the command is refused before it runs. The output
  // is the echo, the error, a description left blank because the command has none, and the usage
  // line with a space after its last parameter.
  EXPECT_EQ(Type("add_currency gold lots", 0),
            (std::vector<std::string>{"] add_currency gold lots", "<color=red>Invalid parameters</color>",
                                      "Description: ", "Usage: add_currency <currencyId:String> <amount:Double> "}));
  // Still 20 above the start: the refused line changed nothing.
  EXPECT_EQ(Gold(), gold + 20);
}

TEST_F(ConsoleGameTest, CompletionsListTheConfiguredIdsThatHoldTheText) {
  // The expected list is built from the loaded data, in the order in which the matcher gives it,
  // so a new currency does not break the test.
  std::vector<std::string> currencies;
  for (ConfigEntity* config : ConfigManager::GetConfig(ConfigMatcher::CurrencyConfig()))
    if (config->hasUniqueId() && config->uniqueId().id.find('g') != std::string::npos)
      currencies.push_back(config->uniqueId().id);
  // Makes sure the list is not empty, since two empty lists would also compare equal.
  ASSERT_NE(std::find(currencies.begin(), currencies.end(), "gold"), currencies.end());
  EXPECT_EQ(Console().GetParameterAutoComplete("add_currency", 0, "g"), currencies);
  EXPECT_EQ(Console().GetParameterAutoComplete("remove_currency", 0, "g"), currencies);
  // No value at all means that the parameter has no completion function. A function that finds
  // nothing gives an empty list instead, as the last check of this test shows for nobody.
  EXPECT_EQ(Console().GetParameterAutoComplete("add_currency", 1, "g"), std::nullopt) << "the amount has no list";

  EXPECT_EQ(Console().GetParameterAutoComplete("set_segment", 0, "segment_"),
            (std::vector<std::string>{"segment_payers", "segment_new_players"}));
  // The text may stand anywhere in the id, not just at its start: new lies in the middle of
  // segment_new_players.
  EXPECT_EQ(Console().GetParameterAutoComplete("set_segment", 0, "new"),
            (std::vector<std::string>{"segment_new_players"}));
  EXPECT_EQ(Console().GetParameterAutoComplete("set_segment", 0, "nobody"), std::vector<std::string>{});
}

TEST_F(ConsoleGameTest, ThePlayerLevelPropertyPrintsSetsAndRefusesWhatIsNotANumber) {
  const int32_t level = PlayerLevelUpSystem::GetPlayerLevel();
  // The bare name prints the value after the echo.
  EXPECT_EQ(Type("player_level", 0),
            (std::vector<std::string>{"] player_level", "player_level: " + std::to_string(level)}));

  // Setting the value prints nothing beyond the echo, so the level has to be read from the game to
  // see the change.
  EXPECT_EQ(Type("player_level 7", 0), std::vector<std::string>{"] player_level 7"});
  EXPECT_EQ(PlayerLevelUpSystem::GetPlayerLevel(), 7);

  VelkConsoleLogger::Clear();
  Console().Execute("player_level seven");
  // The raw text is compared so that the blank line at the end counts too. A property's usage line
  // names just the type, <Int32>, with no parameter id.
  const std::string& text = VelkConsole::Logger().Content();
  EXPECT_EQ(
      text,
      "] player_level seven\n<color=red>Invalid parameters</color>\nplayer_level\nUsage: player_level <Int32>\n\n");
  // The refused text leaves the level at the 7 set before.
  EXPECT_EQ(PlayerLevelUpSystem::GetPlayerLevel(), 7);
}

TEST_F(ConsoleGameTest, EnteringAStartedEventWithoutItsFeeSaysSoAndEntersNothing) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // The event entity must already exist in the meta context, as the test does not create it.
  MetaEntity* event = ContextsExtensions::GetEntityWithUniqueId(meta, DarkestDungeonExtensions::kEventId);
  ASSERT_NE(event, nullptr) << "the default clock lies inside the event";
  const std::optional<std::vector<std::string>> started = Console().GetParameterAutoComplete("enter_event", 0, "dark");
  // Checked before the value is read, since a parameter without a completion function gives no
  // value.
  ASSERT_TRUE(started.has_value());
  EXPECT_EQ(*started, std::vector<std::string>{DarkestDungeonExtensions::kEventId});

  // The fee is paid in this currency, so with none left the entry has to be refused.
  CurrencyExtensions::SetCurrency(meta, "darkest_dungeon_torch", 0);
  // Kept from before the command, so that the last check does not depend on how often the event
  // was entered earlier.
  const int32_t entered = event->inGameEvent().enterAmount;
  VelkConsoleLogger::Clear();
  Console().Execute(std::string("enter_event ") + DarkestDungeonExtensions::kEventId);
  // The line breaks on both sides make this match a whole line. It is looked for before any frame
  // runs, so the message has to come from Execute itself.
  EXPECT_NE(VelkConsole::Logger().Content().find("\nNot enough currency to enter in event\n"), std::string::npos)
      << VelkConsole::Logger().Content();
  EXPECT_FALSE(event->hasEnterInGameEvent());
  // The frames give the game a chance to react, so an entry that came about later would show in
  // the amount below.
  Frames(3);
  EXPECT_EQ(event->inGameEvent().enterAmount, entered);
}
