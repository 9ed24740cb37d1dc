#pragma once

#include <string>

#include "platform/engine/Object.h"
#include "ui/flying/BoardFlyingObjectData.h"
#include "ui/flying/FlyingObject.h"
#include "ui/transitions/Easing.h"

class ObjectPreview;
namespace ui {
class Text;
}

// What the board, item and plant kinds share: a short arc to a store that
// swells in its middle, both ends fixed at the first step.
template <class T>
class SwellingArcFlyingObject : public FlyingObject<T> {
 public:
  float speed = 1200;
  float maxDuration = 1;
  Easing::EaseType easeType = Easing::EaseType::QuadInOut;

  static const engine::FieldTable<SwellingArcFlyingObject>& ArcFields();

 protected:
  // Never longer than `maxDuration`, however far the end. The curve is
  // pulled toward the start moved by `controlOffset`; the uniform scale is
  // 1 + sin(pi e) * `swell`.
  engine::Routine Arc(const FlyingObjectData& data, float flightSpeed, engine::Vec2 controlOffset, float swell);
};

// A board object flying to its store, with its amount beside it.
class BoardFlyingObject : public SwellingArcFlyingObject<BoardFlyingObjectData> {
  ENGINE_REFLECT(BoardFlyingObject)
  engine::Ref<ObjectPreview> objectPreview;
  engine::Ref<ui::Text> text;  // optional
  float scale = 1.5f;

 protected:
  engine::Routine Fly(std::shared_ptr<BoardFlyingObjectData> data, FlightReached onReached) override;
};

// "x" and the short number form; empty below 1.
std::string BoardAmountText(int32_t amount);
