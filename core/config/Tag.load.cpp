#include "ecs/support/ConfigText.h"
#include "generated/core/config/config.ecs.h"

// "a, b,,c" gives [a, b, "", c]: empty pieces stay, each piece trimmed.
void LoadTag(TagComponent& component) {
  component.tags = std::string(config_text::Trim(component.tags));
  component.tagList = config_text::SplitComma(component.tags);
}
