#pragma once

#include <string>
#include <string_view>

class GameContext;
class GameEntity;
class SceneObjectPool;

// Widgets that follow world entities, asked for by template path. The short
// forms work on the shared contexts and the process-wide pool.
namespace ContextUIExtensions {

// The owner must carry a UniqueId (std::invalid_argument otherwise). Returns
// the new context-UI entity; the next cleanup shows it if the owner has a
// position.
GameEntity* AddContextUI(GameEntity& owner, std::string_view pathToPrefab);
GameEntity* AddContextUI(GameContext& game, SceneObjectPool& pool, GameEntity& owner, std::string_view pathToPrefab);
// Detaches the widget of that path requested last.
void RemoveContextUI(GameEntity& owner, std::string_view pathToPrefab);
void RemoveContextUI(GameContext& game, GameEntity& owner, std::string_view pathToPrefab);
bool HasContextUI(const GameEntity& owner, std::string_view pathToPrefab);

}  // namespace ContextUIExtensions
