#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the tutorial step behaviours by type name for step views. Safe
// to call more than once.
void RegisterTutorialStepTypes(engine::TypeRegistry& registry);
