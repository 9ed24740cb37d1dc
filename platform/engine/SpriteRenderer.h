#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sprites.h"

namespace engine {

// A sprite standing in the world at its object, sprite pixels over
// `pixelsPerUnit` to the unit, grown by the object's scale and turned by its
// rotation. Without a sprite (or with a missing one) it shows the placeholder
// of the sprite's name, so a picture not drawn yet still reads on screen.
class SpriteRenderer final : public Behaviour, public Reflectable, public IUnseen, public IWorldDrawn {
  ENGINE_REFLECT(SpriteRenderer)
  SpritePtr sprite;
  Color color{255, 255, 255, 255};
  // Kept for the game to set; the world pass draws in tree order.
  int32_t sortingOrder = 0;

  // World width and height at scale 1; (1, 1) without a sprite.
  Vec2 size() const;
  void DrawWorld(Graphics& graphics, const WorldToPixels& toPixels) const override;
};

}  // namespace engine
