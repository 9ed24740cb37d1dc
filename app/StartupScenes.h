#pragma once

namespace engine {
class SceneManager;
}

// The scenes start-up loads by name: "Init" with the entry object and the
// splash screen, and "UI" with the canvas the screens live on.
void RegisterStartupScenes(engine::SceneManager& scenes);
