/*
 * Types console command lines into a running game and checks the lines that come back, where index
 * 0 is the echo of the typed text. One test pins down the layout of the item effect listing by
 * reducing the player's equipment to one known tool. The other walks the command registry twice
 * around a long list of typed lines, first to check the help text and afterwards to check that the
 * game commands were run. Arguments that depend on game content come from the console's own
 * suggestions, so the lines follow the config instead of fixed ids.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/console/ConsoleGameFixture.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/entities/Group.h"
#include "services/accounts/cloud_save/SaveSyncHandlerService.h"
#include "ui/popups/RecoverResultPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

// Gathers the entities from the shared meta context at the moment of the call. The vector does not
// follow later changes, so the test calls this again after each command that alters the equipment.
std::vector<MetaEntity*> EquippedItems() {
  std::vector<MetaEntity*> items;
  Contexts::sharedInstance().meta().GetGroup(MetaMatcher::EquippedItem()).GetEntities(items);
  return items;
}

// Searching backwards from position 0 can match only at index 0, which makes this a prefix test.
bool StartsWith(const std::string& line, const std::string& head) { return line.rfind(head, 0) == 0; }

// The first suggestion the console offers for that parameter.
std::string FirstSuggestion(const std::string& command, int32_t parameter) {
  // Parameters count from 0: add_all_items takes its amount as parameter 0 and is asked here for
  // parameter 1. A missing list and an empty list both give "none", which the second test looks
  // for before it types anything.
  const std::optional<std::vector<std::string>> list =
      VelkConsole::Instance().GetParameterAutoComplete(command, parameter, "");
  return list && !list->empty() ? list->front() : std::string("none");
}

}  // namespace

TEST_F(ConsoleGameTest, PrintItemEffectsListsTheBaseEffectsThenTheOptionalOnes) {
  ASSERT_GT(EquippedItems().size(), 1u) << "a new player wears the starter set";
  // The starter set has to go first. Its effects would otherwise be listed too, and their lines
  // would not end with the new tool's id.
  Type("unequip_all_items", 10);
  ASSERT_EQ(EquippedItems().size(), 0u);
  Type("add_item dv_test_item_tool_1", 10);
  const std::vector<MetaEntity*> worn = EquippedItems();
  ASSERT_EQ(worn.size(), 1u) << "a new tool is put on at once";
  ASSERT_TRUE(worn[0]->hasUniqueId());
  // Each base effect line must end with its item's id: an id of 7 would give " (7)".
  const std::string source = " (" + worn[0]->uniqueId().id + ")";

  const std::vector<std::string> lines = Type("print_item_effects", 0);
  // The smallest listing is the echo, the first heading, one base effect, the separator and the
  // second heading.
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "] print_item_effects");
  EXPECT_EQ(lines[1], "Base Effects");
  const auto separator = std::find(lines.begin(), lines.end(), "-----------");
  ASSERT_NE(separator, lines.end());
  // The echo and the heading take indexes 0 and 1, so a separator at index 2 would mean that no
  // base effect was printed.
  ASSERT_GT(separator - lines.begin(), 2) << "the tool's base effect";
  for (auto line = lines.begin() + 2; line != separator; ++line) {
    EXPECT_TRUE(StartsWith(*line, "- HARVEST_RADIUS x")) << *line;
    EXPECT_TRUE(line->ends_with(source)) << *line;
  }
  // This also keeps the loop below in range: it starts at separator + 2, which is at most the end
  // once separator + 1 is known to exist. With no optional effects the loop has no turns.
  ASSERT_NE(separator + 1, lines.end());
  EXPECT_EQ(*(separator + 1), "Optional Effects");
  for (auto line = separator + 2; line != lines.end(); ++line) EXPECT_TRUE(StartsWith(*line, "- ")) << *line;
}

TEST_F(ConsoleGameTest, EveryGameCommandRunsFromATypedLineAndHelpPrintsItsUsage) {
  // The restart in place would take the game from under the lines after it.
  int reloads = 0;
  // The replacement only counts. It ignores the function it is handed and refers to the local
  // counter.
  GameServices::GetService<SaveSyncHandlerService>()->reloadGame = [&reloads](const std::function<void()>&) {
    ++reloads;
  };
  // The lines that quit the game come last.
  const std::vector<std::string> typed = {
      "add_currency gold 25",
      "remove_currency gold 5",
      "level_up 1",
      "set_order_count 3",
      "fill_board",
      "clear_board",
      "reset_prod_data",
      "goldenbush",
      "enable_premium_land",
      "enable_premium_sea",
      "premium_sea_dolphin",
      "premium_sea_crate",
      "reset_seed_rain",
      "reset_double_seed",
      "reset_giant_booster",
      "test_spawn_sea_crate",
      "destroy_sea_crates",
      "add_item " + FirstSuggestion("add_item", 0),
      "add_all_items 1 " + FirstSuggestion("add_all_items", 1),
      "unequip_all_items",
      "print_item_effects",
      "print_segment",
      "set_segment " + FirstSuggestion("set_segment", 0),
      "reset_rotating_offer",
      "print_possible_rotating_offers",
      "create_pirate_offer",
      "expire_pirate_offer",
      "print_possible_pirate_offers",
      "show_chain_offer",
      "disable_tutorial",
      "next_tutorial_step",
      "add_skill " + FirstSuggestion("add_skill", 0) + " 0",
      "enter_event " + FirstSuggestion("enter_event", 0),
      R"(show_generic_popup_command "A title" "Some text" OK)",
      "redeem_code_deep_link_call false CONSOLE1",
      "is_redeem_code_deep_link_called_before CONSOLE1",
      "delete_redeem_code_claim CONSOLE1",
      "list_surveys",
      "open_survey_popup",
      "open_survey a_survey",
      "survey_deep_link_call a_survey token signature",
      "reset_showed_surveys",
      "reset_rewarded_surveys",
      "delete_survey_answer_by_participant a_survey",
      "is_survey_deep_link_called_before a_survey",
      "get_first_interstitial_ad_revenue_paid_info",
      "get_last_interstitial_ad_revenue_paid_info",
      "get_first_rewarded_ad_revenue_paid_info",
      "get_last_rewarded_ad_revenue_paid_info",
      "get_total_interstitial_watched",
      "get_total_rewarded_watched",
      "test_zip_compressor",
      "test_gzip_compressor",
      "test_seven_zip_compressor",
      "compare_compression_methods",
      "list_abtests",
      "test_message_pack_serializer",
      "test_protobuf_serializer",
      "compare_serializers",
      "firebase_logout",
      "firebase_delete_user",
      "firebase_save",
      "firebase_recover",
      "manual_reload",
      "show_recover_result_popup",
      "trigger_interstitial",
      "disable_forced_ads",
      "open_invite_popup",
      "generate_invite_link",
      "fake_invite_install",
      "test_invite 3 1",
      "reset_invite_claims",
      "reset_invite_acknowledgements",
      "reset_invites",
      "set_test_force " + FirstSuggestion("set_test_force", 0),
      "set_test " + FirstSuggestion("set_test", 0),
  };
  // A command without a suggestion stops the test here, before any line has changed the game. The
  // search covers the whole line, so no typed line may contain "none" anywhere, not even inside a
  // longer word.
  for (const std::string& suggestion : typed) ASSERT_EQ(suggestion.find("none"), std::string::npos) << suggestion;

  const velk::ConsoleRegistry& registry = Console().registry();
  // Keyed by command name; only the presence of a key is looked at later.
  std::map<std::string, bool> ran;
  for (const auto& [id, command] : registry.commandMap) {
    SCOPED_TRACE(id);
    const std::vector<std::string> help = Type("help " + id, 0);
    ASSERT_GE(help.size(), 3u);
    EXPECT_TRUE(StartsWith(help[1], "Description: "));
    // The blank after the id keeps a longer command name with the same beginning from matching. It
    // is there even without parameters, as the list_abtests row below shows.
    EXPECT_TRUE(StartsWith(help[2], "Usage: " + id + " ")) << help[2];
  }
  const std::vector<std::string> help = Type("help player_level", 0);
  ASSERT_GE(help.size(), 3u);
  // Compared whole: a bare type and no blank at the end, while the service commands below name
  // their parameters and leave a blank after each.
  EXPECT_EQ(help[2], "Usage: player_level <Int32>");
  // The services' console tests carry no description, only their parameters.
  for (const auto& [id, usage] : std::vector<std::pair<std::string, std::string>>{
           {"redeem_code_deep_link_call", "<isDirect:Boolean> <redeemCode:String> "},
           {"survey_deep_link_call", "<surveyKey:String> <token:String> <signature:String> "},
           {"list_abtests", ""}}) {
    const std::vector<std::string> lines = Type("help " + id, 0);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "Description: ");
    EXPECT_EQ(lines[2], "Usage: " + id + " " + usage);
  }

  for (const std::string& line : typed) {
    SCOPED_TRACE(line);
    // The prefix picks out both set_test and set_test_force, the two lines at the end of the list,
    // and gives them 0 where the others get 5.
    const std::vector<std::string> lines = Type(line, line.rfind("set_test", 0) == 0 ? 0 : 5);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "] " + line);
    // The echo is among these lines, so a typed argument may not contain either of the two texts.
    for (const std::string& written : lines) {
      EXPECT_EQ(written.find("Invalid"), std::string::npos) << written;
      EXPECT_EQ(written.find("Execution failed"), std::string::npos) << written;
    }
    // Keeps the first word: "add_currency gold 25" is recorded as add_currency. For a line without
    // a blank, find gives npos and substr then keeps the whole line.
    ran[line.substr(0, line.find(' '))] = true;
  }
  EXPECT_EQ(reloads, 1) << "manual_reload restarts the game in place";
  // Undoes what show_recover_result_popup left on this view, which is reached by a static name and
  // not through the fixture.
  UIViews::Popup::RecoverResult.Hide();
  UIViews::Popup::RecoverResult.ClearShown();
  // Every game row has its line above.
  bool game = false;
  // The flag turns on at add_currency and stays on, so the rows from there to the end of the map
  // need a typed line and earlier ones do not. A new game command placed after it fails here until
  // a line is added above. Aliases are left out.
  for (const auto& [id, command] : registry.commandMap) {
    game = game || id == "add_currency";
    if (game && !IsAlias(id)) {
      EXPECT_TRUE(ran.count(id)) << id << " has no typed line";
    }
  }
}
