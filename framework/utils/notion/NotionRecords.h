#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/utils/notion/NotionJson.h"

// The records of the API's answers. Field names are the JSON keys.
namespace notion {

struct IDObject {
  std::string id;
  std::string created_time;
  std::string last_edited_time;
};

struct TextContent {
  std::string content;
  std::string link;
  // The content, or the link when the content is empty.
  std::string ToString() const { return content.empty() ? link : content; }
};

struct Annotations {
  bool bold = false;
  bool italic = false;
  bool strikethrough = false;
  bool underline = false;
  bool code = false;
  std::string color;
};

struct Text {
  std::string type;
  std::optional<TextContent> text;
  Annotations annotations;
  std::string plain_text;
  std::string href;
};

struct Date {
  std::string start;
  std::string end;
};

struct OptionEntry {
  std::string id;
  std::string name;
  std::string color;
};

struct Options {
  std::vector<OptionEntry> options;
};

struct Person {
  std::string email;
};

struct Property {
  std::string type;
  std::string id;
};

struct TitleProperty : Property {
  std::vector<Text> title;
  // The first element's text (content, else link); absent without an element
  // or when it has no text.
  std::optional<std::string> Value() const;
};

struct TextProperty : Property {
  std::vector<Text> rich_text;
  // plain_text of the first element; absent without one.
  std::optional<std::string> Value() const;
};

struct TextPropertyDefinition : Property {
  std::vector<Text> text;
  std::optional<std::string> Value() const;
};

struct NumberProperty : Property {
  float number = 0;
  float Value() const { return number; }
  // Shortest form that reads back as the same number: "3.5", "-2", "1e+20".
  std::string ToString() const;
};

struct CheckboxProperty : Property {
  bool checkbox = false;
  bool Value() const { return checkbox; }
  std::string ToString() const { return checkbox ? "True" : "False"; }
};

struct SelectProperty : Property {
  OptionEntry select;
  const OptionEntry& Value() const { return select; }
};

struct MultiSelectProperty : Property {
  std::vector<OptionEntry> multi_select;
  const std::vector<OptionEntry>& Value() const { return multi_select; }
};

struct SelectPropertyDefinition : Property {
  Options select;
};

struct MultiSelectPropertyDefinition : Property {
  Options multi_select;
};

struct FormulaString {
  std::string type;
  std::string string;
};

struct FormulaStringProperty : Property {
  FormulaString formula;
  const std::string& Value() const { return formula.string; }
};

struct DateProperty : Property {
  Date date;
};

struct UserObject : Property {
  std::string name;
  std::string avatar_url;
  Person person;
};

struct PeopleProperty : Property {
  std::vector<UserObject> people;
  const std::vector<UserObject>& Value() const { return people; }
};

// T: the caller's record of the database's properties, one field per
// property (NOTION_FIELDS).
template <class T>
struct Database : IDObject {
  std::vector<Text> title;
  T properties{};
};

template <class T>
struct Page : IDObject {
  T properties{};
};

// Only the first page of results the API returns.
template <class T>
struct DatabaseQueryResponse {
  std::vector<Page<T>> results;
};

struct DatabaseUsers {
  std::vector<UserObject> results;
};

void FromJson(const Json& j, IDObject& r);
void FromJson(const Json& j, TextContent& r);
void FromJson(const Json& j, Annotations& r);
void FromJson(const Json& j, Text& r);
void FromJson(const Json& j, Date& r);
void FromJson(const Json& j, OptionEntry& r);
void FromJson(const Json& j, Options& r);
void FromJson(const Json& j, Person& r);
void FromJson(const Json& j, Property& r);
void FromJson(const Json& j, TitleProperty& r);
void FromJson(const Json& j, TextProperty& r);
void FromJson(const Json& j, TextPropertyDefinition& r);
void FromJson(const Json& j, NumberProperty& r);
void FromJson(const Json& j, CheckboxProperty& r);
void FromJson(const Json& j, SelectProperty& r);
void FromJson(const Json& j, MultiSelectProperty& r);
void FromJson(const Json& j, SelectPropertyDefinition& r);
void FromJson(const Json& j, MultiSelectPropertyDefinition& r);
void FromJson(const Json& j, FormulaString& r);
void FromJson(const Json& j, FormulaStringProperty& r);
void FromJson(const Json& j, DateProperty& r);
void FromJson(const Json& j, UserObject& r);
void FromJson(const Json& j, PeopleProperty& r);
void FromJson(const Json& j, DatabaseUsers& r);

template <class T>
void FromJson(const Json& j, Database<T>& r) {
  static_assert(JsonRecord<T>, "the properties record needs a FromJson (NOTION_FIELDS)");
  FromJson(j, static_cast<IDObject&>(r));
  Read(j, "title", r.title);
  Read(j, "properties", r.properties);
}

template <class T>
void FromJson(const Json& j, Page<T>& r) {
  static_assert(JsonRecord<T>, "the properties record needs a FromJson (NOTION_FIELDS)");
  FromJson(j, static_cast<IDObject&>(r));
  Read(j, "properties", r.properties);
}

template <class T>
void FromJson(const Json& j, DatabaseQueryResponse<T>& r) {
  Read(j, "results", r.results);
}

}  // namespace notion
