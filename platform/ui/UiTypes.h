#pragma once

namespace engine {
class TypeRegistry;
}

namespace ui {

// Registers every UI component by its type name ("Image", "Button", ...)
// so scene and template files can use them. Safe to call more than once.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace ui
