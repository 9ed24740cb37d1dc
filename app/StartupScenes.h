#pragma once

namespace engine {
class SceneManager;
}

// The scene start-up opens first: "Init", with the entry object and the
// splash screen. "UI" and the others are scene files.
void RegisterStartupScenes(engine::SceneManager& scenes);
