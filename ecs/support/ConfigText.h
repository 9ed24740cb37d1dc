#pragma once

// Turning the texts of configuration files into what game code reads: script
// calls, cron schedules, dates and comma lists. The generated readers call
// DeriveFromText(source, derived) for each derived field; the overload is
// chosen by the two field types, and containers are walked element by element
// (an array of one-call texts becomes an array of functions, a map of call
// lists a map of function lists, and so on).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/utils/DateTime.h"
#include "framework/utils/OrderedMap.h"

class AbstractVelkScriptFunction;
namespace cron {
class CronExpression;
}

namespace config_text {

using Function = std::shared_ptr<AbstractVelkScriptFunction>;
using Cron = std::shared_ptr<cron::CronExpression>;

std::string_view Trim(std::string_view text);

// "a, b ,c" gives [a, b, c]; the whole text is trimmed first, empty pieces stay.
std::vector<std::string> SplitComma(std::string_view text);

// True for the texts a file uses to say "nothing here": empty, or "-".
bool IsDash(std::string_view text);

// Leaf steps. An empty text leaves the derived field as the file gave it.
void DeriveFromText(const std::string& text, Function& function);                // one call
void DeriveFromText(const std::string& text, std::vector<Function>& functions);  // calls
void DeriveFromText(const std::string& text, Cron& expression);                  // cron
void DeriveFromText(const std::string& text, std::vector<std::string>& items);   // comma list
// Unix seconds; zero or less is "not given".
void DeriveFromText(int64_t seconds, DateTime& date);
void DeriveFromText(int64_t seconds, std::optional<DateTime>& date);

template <class S, class D>
void DeriveFromText(const std::vector<S>& source, std::vector<D>& derived) {
  derived.clear();
  derived.reserve(source.size());
  for (const S& item : source) {
    D value{};
    DeriveFromText(item, value);
    derived.push_back(std::move(value));
  }
}

template <class K, class S, class D, class H>
void DeriveFromText(const OrderedMap<K, S, H>& source, OrderedMap<K, D, H>& derived) {
  derived.clear();
  for (const auto& [key, item] : source) {
    D value{};
    DeriveFromText(item, value);
    derived.insert(key, std::move(value));
  }
}

// The same, where a text that is empty or "-" (once trimmed) means "none":
// a single text leaves its field unset, and inside a list it adds no entry.
template <class D>
void DeriveFromTextSkippingDash(const std::string& text, D& derived) {
  if (!IsDash(text)) DeriveFromText(text, derived);
}

template <class S, class D>
void DeriveFromTextSkippingDash(const std::vector<S>& source, std::vector<D>& derived) {
  derived.clear();
  for (const S& item : source) {
    if constexpr (std::is_same_v<S, std::string>) {
      if (IsDash(item)) continue;
    }
    D value{};
    DeriveFromTextSkippingDash(item, value);
    derived.push_back(std::move(value));
  }
}

template <class K, class S, class D, class H>
void DeriveFromTextSkippingDash(const OrderedMap<K, S, H>& source, OrderedMap<K, D, H>& derived) {
  derived.clear();
  for (const auto& [key, item] : source) {
    D value{};
    DeriveFromTextSkippingDash(item, value);
    derived.insert(key, std::move(value));
  }
}

}  // namespace config_text
