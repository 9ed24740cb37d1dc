/*
 * Turns a properties record into plain text for a frame's box and wires its close button. Fill
 * reads each named field through ValueText and joins the results into one block. Children are
 * looked up by path, and a missing object or component is skipped.
 */
#include "screens/least/LeastFrameView.h"

#include <cstdio>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/frames/IUIProperties.h"

namespace LeastFrameView {

namespace {

// Six significant digits hide float noise, so 0.1f reads 0.1, while large values turn to
// exponents: 1234567 becomes 1.23457e+06.
std::string Number(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  return buffer;
}

}  // namespace

void WireClose(engine::GameObject& frame, std::function<void()> close) {
  engine::GameObject* object = frame.Find("Box/Close");
  auto* button = object ? object->GetComponent<ui::Button>() : nullptr;
  if (button) button->onClick.AddListener([close = std::move(close)] { close(); });
}

std::string ValueText(const IUIProperties& properties, const std::string& name) {
  const engine::FieldValue value = properties.Get(name);
  // Each get must ask for the type its case names, because the pointer it returns is dereferenced
  // without a check.
  switch (value.kind()) {
    case engine::FieldKind::Int32: return std::to_string(*value.get<int32_t>());
    case engine::FieldKind::Int64: return std::to_string(*value.get<int64_t>());
    case engine::FieldKind::Float: return Number(*value.get<float>());
    case engine::FieldKind::Double: return Number(*value.get<double>());
    case engine::FieldKind::Bool: return *value.get<bool>() ? "true" : "false";
    case engine::FieldKind::String: return *value.get<std::string>();
    case engine::FieldKind::Enum: {
      const engine::EnumValue& e = *value.get<engine::EnumValue>();
      const std::string* label = e.info ? e.info->NameOf(e.value) : nullptr;
      // An enum value without a known name is shown as its number.
      return label ? *label : std::to_string(e.value);
    }
    default: return "-";
  }
}

void Fill(engine::GameObject& frame, const std::string& id, const IUIProperties* properties,
          const std::vector<std::string>& fieldNames) {
  std::string title = id;
  std::string lines;
  if (properties) {
    const engine::FieldValue own = properties->Get("title");
    // The pointer is null when the record has no text under this name; then, as with an empty
    // title, the id stays.
    if (const auto* text = own.get<std::string>(); text && !text->empty()) title = *text;
    for (const std::string& name : fieldNames) {
      // The break goes before each line but the first, so the block has no trailing empty line.
      if (!lines.empty()) lines += "\n";
      lines += name + ": " + ValueText(*properties, name);
    }
  }
  if (engine::GameObject* o = frame.Find("Box/Title"))
    if (auto* text = o->GetComponent<ui::Text>()) text->SetText(title);
  if (engine::GameObject* o = frame.Find("Box/Lines"))
    if (auto* text = o->GetComponent<ui::Text>()) text->SetText(lines);
}

}  // namespace LeastFrameView
