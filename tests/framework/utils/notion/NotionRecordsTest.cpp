/*
 * Checks how JSON text becomes typed Notion records, without any network. Each case goes through
 * notion::ParseRecord, mostly by way of the Parse helper, and then looks at the record's fields or
 * at what Value() and ToString() make of them. The common rule is leniency inside an object:
 * unknown keys and values of the wrong type are skipped and the field keeps its default. Only text
 * that does not hold a JSON object at all is an error.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/utils/notion/NotionRecords.h"

namespace {

using notion::Json;

// Returns the record even when parsing fails. The failure is reported through EXPECT_TRUE, so the
// caller's checks still run.
template <class T>
T Parse(const std::string& text) {
  T record{};
  std::string error;
  EXPECT_TRUE(notion::ParseRecord(text, record, error)) << error;
  return record;
}

struct Row {
  notion::TitleProperty Name;
  notion::NumberProperty Price;
  // Starts at -1 so that a skipped value can be told from one that was read as 0.
  float Plain = -1;
  std::string Label;
};
// The member names given here are also the JSON keys, matched with case, so renaming a member
// changes the key it reads.
NOTION_FIELDS(Row, Name, Price, Plain, Label)

TEST(NotionRecords, TitleValueIsTheFirstTextOrItsLinkAndAbsentWithoutText) {
  // An absent value and an empty one differ: no usable text object gives nullopt, while a text
  // object with neither content nor link gives an empty string. A link counts only when the
  // content is empty.
  struct Case {
    const char* json;
    std::optional<std::string> value;
  };
  const std::vector<Case> cases = {
      {R"({"title": []})", std::nullopt},
      {R"({})", std::nullopt},
      {R"({"title": [{"plain_text": "no text object"}]})", std::nullopt},
      {R"({"title": [{"text": null}]})", std::nullopt},
      {R"({"title": [{"text": "not an object"}]})", std::nullopt},
      {R"({"title": [{"text": {"content": "Apple", "link": "https://a"}}, {"text": {"content": "Pear"}}]})", "Apple"},
      {R"({"title": [{"text": {"content": "", "link": "https://a"}}]})", "https://a"},
      {R"({"title": [{"text": {"link": "https://b"}}]})", "https://b"},
      {R"({"title": [{"text": {"content": "", "link": null}}]})", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse<notion::TitleProperty>(c.json).Value(), c.value) << c.json;
}

// These records read plain_text and ignore the text object, the reverse of a title. An element
// without plain_text therefore gives an empty string, and only a missing element gives nullopt.
TEST(NotionRecords, TextValuesArePlainTextOfTheFirstElement) {
  EXPECT_EQ(Parse<notion::TextProperty>(R"({"rich_text": []})").Value(), std::nullopt);
  EXPECT_EQ(Parse<notion::TextProperty>(R"({"rich_text": null})").Value(), std::nullopt);
  EXPECT_EQ(Parse<notion::TextProperty>(R"({"rich_text": [{"plain_text": "one"}, {"plain_text": "two"}]})").Value(),
            "one");
  EXPECT_EQ(Parse<notion::TextProperty>(R"({"rich_text": [{"text": {"content": "c"}}]})").Value(), "");
  EXPECT_EQ(Parse<notion::TextPropertyDefinition>(R"({"text": [{"plain_text": "def"}]})").Value(), "def");
  EXPECT_EQ(Parse<notion::TextPropertyDefinition>(R"({"type": "rich_text", "rich_text": {}})").Value(), std::nullopt);
}

TEST(NotionRecords, NumberAndCheckboxValuesAndTheirTextForms) {
  struct Case {
    const char* json;
    float value;
    const char* text;
  };
  // Numbers print in short form, so 0.1f gives 0.1 and -2 has no decimals. A number inside a
  // string is not converted: "7" counts as a wrong type and leaves 0.
  const std::vector<Case> cases = {
      {R"({"number": 3.5})", 3.5f, "3.5"}, {R"({"number": -2})", -2.0f, "-2"}, {R"({"number": 0.1})", 0.1f, "0.1"},
      {R"({"number": null})", 0.0f, "0"},  {R"({"number": "7"})", 0.0f, "0"},  {R"({})", 0.0f, "0"},
  };
  for (const auto& c : cases) {
    auto n = Parse<notion::NumberProperty>(c.json);
    EXPECT_EQ(n.Value(), c.value) << c.json;
    EXPECT_EQ(n.ToString(), c.text) << c.json;
  }
  EXPECT_EQ(Parse<notion::CheckboxProperty>(R"({"checkbox": true})").ToString(), "True");
  EXPECT_EQ(Parse<notion::CheckboxProperty>(R"({"checkbox": false})").ToString(), "False");
  // A number is not taken for a boolean, so 1 leaves the checkbox unset.
  EXPECT_FALSE(Parse<notion::CheckboxProperty>(R"({"checkbox": 1})").Value());
}

TEST(NotionRecords, SelectsFormulaAndPeopleHandBackTheirFields) {
  auto select = Parse<notion::SelectProperty>(
      R"({"id": "k", "type": "select", "select": {"id": "o1", "name": "Fruit", "color": "red"}})");
  EXPECT_EQ(select.id, "k");
  EXPECT_EQ(select.type, "select");
  EXPECT_EQ(select.Value().name, "Fruit");
  EXPECT_EQ(select.Value().color, "red");
  // A null select gives an option with empty fields, so Value() can be used without a check for
  // absence.
  EXPECT_EQ(Parse<notion::SelectProperty>(R"({"select": null})").Value().name, "");

  auto multi = Parse<notion::MultiSelectProperty>(R"({"multi_select": [{"name": "a"}, {"name": "b"}]})");
  ASSERT_EQ(multi.Value().size(), 2u);
  EXPECT_EQ(multi.Value()[1].name, "b");

  EXPECT_EQ(Parse<notion::FormulaStringProperty>(R"({"formula": {"type": "string", "string": "x-1"}})").Value(), "x-1");

  auto people = Parse<notion::PeopleProperty>(
      R"({"people": [{"object": "user", "id": "u1", "type": "person", "name": "Ada", "avatar_url": null,
                      "person": {"email": "ada@example.org"}}]})");
  ASSERT_EQ(people.Value().size(), 1u);
  EXPECT_EQ(people.Value()[0].id, "u1");
  EXPECT_EQ(people.Value()[0].name, "Ada");
  // Null for a string field reads as an empty string.
  EXPECT_EQ(people.Value()[0].avatar_url, "");
  EXPECT_EQ(people.Value()[0].person.email, "ada@example.org");

  auto date = Parse<notion::DateProperty>(R"({"date": {"start": "2026-01-01", "end": null}})");
  EXPECT_EQ(date.date.start, "2026-01-01");
  EXPECT_EQ(date.date.end, "");
}

TEST(NotionRecords, FieldsAreFilledByExactNameAndEverythingElseIsSkipped) {
  auto row = Parse<Row>(R"({
    "name": {"title": [{"text": {"content": "lower-case key"}}]},
    "Price": {"number": 4},
    "Plain": "a string for a number",
    "Label": 12,
    "Extra": {"nested": [1, 2, 3]}
  })");
  // The input has the key "name", which does not match Name, so the title stays absent.
  EXPECT_EQ(row.Name.Value(), std::nullopt);
  EXPECT_EQ(row.Price.Value(), 4.0f);
  // The wrong type neither fails the parse nor resets the field, which keeps its -1.
  EXPECT_EQ(row.Plain, -1.0f);
  EXPECT_EQ(row.Label, "");
}

// Two kinds of refusal are covered: text that is not valid JSON, and valid JSON whose top level is
// not an object.
TEST(NotionRecords, TextNotHoldingAnObjectIsRefusedAndLeavesTheRecord) {
  struct Case {
    const char* text;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"", "empty answer"},
      {"{\"results\": [", "parse error"},
      {"not json", "parse error"},
      {"[1, 2]", "a JSON array, not an object"},
      {"\"text\"", "a JSON string, not an object"},
  };
  for (const auto& c : cases) {
    Row row;
    // Set beforehand to prove that a refused text does not touch the record, not even to reset it.
    row.Label = "kept";
    std::string error;
    EXPECT_FALSE(notion::ParseRecord(c.text, row, error)) << c.text;
    // Only a fragment is compared, so the message may carry further detail.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
    EXPECT_EQ(row.Label, "kept");
  }
}

TEST(NotionRecords, PagesOfAQueryCarryTheirIdsAndProperties) {
  auto response = Parse<notion::DatabaseQueryResponse<Row>>(R"({
    "object": "list", "has_more": true, "next_cursor": "c2",
    "results": [
      {"object": "page", "id": "p1", "created_time": "2026-01-01T00:00:00.000Z", "last_edited_time": "2026-01-02T00:00:00.000Z",
       "properties": {"Name": {"title": [{"text": {"content": "Apple"}}]}, "Price": {"number": 1.25}}},
      {"id": "p2", "properties": null},
      "not a page"
    ]})");
  ASSERT_EQ(response.results.size(), 3u);
  EXPECT_EQ(response.results[0].id, "p1");
  EXPECT_EQ(response.results[0].created_time, "2026-01-01T00:00:00.000Z");
  EXPECT_EQ(response.results[0].last_edited_time, "2026-01-02T00:00:00.000Z");
  EXPECT_EQ(response.results[0].properties.Name.Value(), "Apple");
  EXPECT_EQ(response.results[0].properties.Price.Value(), 1.25f);
  EXPECT_EQ(response.results[1].id, "p2");
  EXPECT_EQ(response.results[1].properties.Name.Value(), std::nullopt);
  // An entry that is not an object still takes its place as an empty record, so the results keep
  // the count and positions of the JSON array.
  EXPECT_EQ(response.results[2].id, "");
}

}  // namespace
