#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class IUIProperties;

// What the least frames draw, from their template: a box titled with the
// frame's id (or the record's own title), a "name: value" line per field and
// a close button.
namespace LeastFrameView {

// Runs `close` when the frame's close button is clicked.
void WireClose(engine::GameObject& frame, std::function<void()> close);
// Fills the title and the lines from the record (none: the id alone).
void Fill(engine::GameObject& frame, const std::string& id, const IUIProperties* properties,
          const std::vector<std::string>& fieldNames);
// One value as its line shows it.
std::string ValueText(const IUIProperties& properties, const std::string& name);

}  // namespace LeastFrameView
