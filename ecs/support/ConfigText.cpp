/*
 * Turns configuration texts and Unix seconds into lists, script calls, cron schedules and dates.
 * The container templates in the header recurse until they reach these leaf overloads, which hand
 * the text to its parser or to SplitComma. A source that counts as not given skips the assignment,
 * so a value already in the derived field survives.
 */
#include "ecs/support/ConfigText.h"

#include <stdexcept>
#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScript.h"
#include "platform/cron/CronExpression.h"

namespace config_text {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // A blank text has no last character to look for, so it ends here as an empty view.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::vector<std::string> SplitComma(std::string_view text) {
  std::vector<std::string> items;
  std::string_view rest = Trim(text);
  for (;;) {
    const auto comma = rest.find(',');
    // After the last comma the find gives npos, and substr then takes all that remains. So "a,,b,"
    // gives [a, "", b, ""], and a blank text gives one empty item rather than an empty list.
    items.emplace_back(Trim(rest.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  return items;
}

bool IsDash(std::string_view text) {
  const auto trimmed = Trim(text);
  return trimmed.empty() || trimmed == "-";
}

void DeriveFromText(const std::string& text, Function& function) {
  if (!text.empty()) function = VelkScript::ParseFunction(text);
}

void DeriveFromText(const std::string& text, std::vector<Function>& functions) {
  if (!text.empty()) functions = VelkScript::ParseFunctions(text);
}

void DeriveFromText(const std::string& text, Cron& expression) {
  if (!text.empty()) expression = cron::CronExpression::Parse(text);
}

void DeriveFromText(const std::string& text, std::vector<std::string>& items) {
  if (!text.empty()) items = SplitComma(text);
}

namespace {

DateTime FromUnixSeconds(int64_t seconds) {
  if (auto date = DateTime::FromWholeUnixSeconds(seconds)) return *date;
  // A millisecond count such as 1700000000000, read as seconds, ends up here.
  throw std::invalid_argument("the time " + std::to_string(seconds) +
                              " lies past the year 9999 as Unix seconds (is it in milliseconds?)");
}

}  // namespace

void DeriveFromText(int64_t seconds, DateTime& date) {
  if (seconds > 0) date = FromUnixSeconds(seconds);
}

void DeriveFromText(int64_t seconds, std::optional<DateTime>& date) {
  if (seconds > 0) date = FromUnixSeconds(seconds);
}

}  // namespace config_text
