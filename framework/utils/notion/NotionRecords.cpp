#include "framework/utils/notion/NotionRecords.h"

#include <charconv>

namespace notion {
namespace {

std::optional<std::string> PlainTextOfFirst(const std::vector<Text>& texts) {
  if (texts.empty()) return std::nullopt;
  return texts.front().plain_text;
}

}  // namespace

std::optional<std::string> TitleProperty::Value() const {
  if (title.empty() || !title.front().text) return std::nullopt;
  return title.front().text->ToString();
}

std::optional<std::string> TextProperty::Value() const { return PlainTextOfFirst(rich_text); }

std::optional<std::string> TextPropertyDefinition::Value() const { return PlainTextOfFirst(text); }

std::string NumberProperty::ToString() const {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), number);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

void FromJson(const Json& j, IDObject& r) {
  Read(j, "id", r.id);
  Read(j, "created_time", r.created_time);
  Read(j, "last_edited_time", r.last_edited_time);
}

void FromJson(const Json& j, TextContent& r) {
  Read(j, "content", r.content);
  Read(j, "link", r.link);
}

void FromJson(const Json& j, Annotations& r) {
  Read(j, "bold", r.bold);
  Read(j, "italic", r.italic);
  Read(j, "strikethrough", r.strikethrough);
  Read(j, "underline", r.underline);
  Read(j, "code", r.code);
  Read(j, "color", r.color);
}

void FromJson(const Json& j, Text& r) {
  Read(j, "type", r.type);
  Read(j, "text", r.text);
  Read(j, "annotations", r.annotations);
  Read(j, "plain_text", r.plain_text);
  Read(j, "href", r.href);
}

void FromJson(const Json& j, Date& r) {
  Read(j, "start", r.start);
  Read(j, "end", r.end);
}

void FromJson(const Json& j, OptionEntry& r) {
  Read(j, "id", r.id);
  Read(j, "name", r.name);
  Read(j, "color", r.color);
}

void FromJson(const Json& j, Options& r) { Read(j, "options", r.options); }

void FromJson(const Json& j, Person& r) { Read(j, "email", r.email); }

void FromJson(const Json& j, Property& r) {
  Read(j, "type", r.type);
  Read(j, "id", r.id);
}

void FromJson(const Json& j, TitleProperty& r) {
  FromJson(j, static_cast<Property&>(r));
  Read(j, "title", r.title);
}

void FromJson(const Json& j, TextProperty& r) {
  FromJson(j, static_cast<Property&>(r));
  Read(j, "rich_text", r.rich_text);
}

void FromJson(const Json& j, TextPropertyDefinition& r) {
  FromJson(j, static_cast<Property&>(r));
  Read(j, "text", r.text);
}

void FromJson(const Json& j, NumberProperty& r) {
  FromJson(j, static_cast<Property&>(r));
  Read(j, "number", r.number);
}

void FromJson(const Json& j, CheckboxProperty& r) {
  FromJson(j, static_cast<Property&>(r));
  Read(j, "checkbox", r.checkbox);
}

void FromJson(const Json& j, SelectProperty& r) {
  FromJson(j, static_cast<Property&>(r));
  Read(j, "select", r.select);
}

void FromJson(const Json& j, MultiSelectProperty& r) {
  FromJson(j, static_cast<Property&>(r));
  Read(j, "multi_select", r.multi_select);
}

void FromJson(const Json& j, SelectPropertyDefinition& r) {
  FromJson(j, static_cast<Property&>(r));
  Read(j, "select", r.select);
}

void FromJson(const Json& j, MultiSelectPropertyDefinition& r) {
  FromJson(j, static_cast<Property&>(r));
  Read(j, "multi_select", r.multi_select);
}

void FromJson(const Json& j, FormulaString& r) {
  Read(j, "type", r.type);
  Read(j, "string", r.string);
}

void FromJson(const Json& j, FormulaStringProperty& r) {
  FromJson(j, static_cast<Property&>(r));
  Read(j, "formula", r.formula);
}

void FromJson(const Json& j, DateProperty& r) {
  FromJson(j, static_cast<Property&>(r));
  Read(j, "date", r.date);
}

void FromJson(const Json& j, UserObject& r) {
  FromJson(j, static_cast<Property&>(r));
  Read(j, "name", r.name);
  Read(j, "avatar_url", r.avatar_url);
  Read(j, "person", r.person);
}

void FromJson(const Json& j, PeopleProperty& r) {
  FromJson(j, static_cast<Property&>(r));
  Read(j, "people", r.people);
}

void FromJson(const Json& j, DatabaseUsers& r) { Read(j, "results", r.results); }

}  // namespace notion
