/*
 * Trims a tag text and splits it at its commas into the component's list, replacing what the list
 * held.
 */
#include <string>
#include <string_view>

#include "generated/game/core/config/config.ecs.h"

namespace {

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

}  // namespace

// "a, b,,c" gives [a, b, "", c]: empty pieces stay, each piece trimmed.
void LoadTag(TagComponent& component) {
  component.tags = std::string(Trim(component.tags));
  component.tagList.clear();
  // A view into component.tags, which must therefore not change while the loop runs.
  std::string_view rest = component.tags;
  for (;;) {
    const auto comma = rest.find(',');
    // With no comma left this takes the whole remainder, so the last piece is added before the
    // loop ends. A blank text gives one empty tag, not an empty list.
    component.tagList.emplace_back(Trim(rest.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
}
