#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the preview scenes' drivers and their view models by type name.
void RegisterPreviewTypes(engine::TypeRegistry& registry);
