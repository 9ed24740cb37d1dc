#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the task feature's scene types by name.
void RegisterTasksTypes(engine::TypeRegistry& registry);
