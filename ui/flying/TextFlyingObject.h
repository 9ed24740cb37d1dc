#pragma once

#include <string>
#include <vector>

#include "platform/engine/Curve.h"
#include "platform/engine/Object.h"
#include "ui/flying/FlyingObject.h"
#include "ui/flying/TextFlyingObjectData.h"
#include "ui/utils/CurvePairs.h"

namespace ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace ui

// What the rising texts share: a text, its group's alpha and two curves.
template <class T>
class RisingTextFlyingObject : public FlyingObject<T> {
 public:
  engine::Ref<ui::Text> text;
  engine::Ref<ui::CanvasGroup> canvasGroup;
  float movementScale = 1;
  engine::Curve movementCurve;
  engine::Curve alphaCurve;

  // The fields every rising text has; each kind inherits them.
  static const engine::FieldTable<RisingTextFlyingObject>& RisingFields();

  std::vector<float> MovementCurvePairs() const { return PairsOf(movementCurve); }
  void SetMovementCurvePairs(std::vector<float> pairs) { movementCurve = CurveFromPairs(pairs); }
  std::vector<float> AlphaCurvePairs() const { return PairsOf(alphaCurve); }
  void SetAlphaCurvePairs(std::vector<float> pairs) { alphaCurve = CurveFromPairs(pairs); }

 protected:
  void ShowText(const std::string& shown);
  void SetAlpha(float alpha);
  // Rises from `start` until both curves have run, then reaches. In world
  // units when `world` is set, else in the canvas units of the layer.
  engine::Routine Rise(engine::Vec2 start, bool world, const engine::Curve* scaleCurve, FlightReached onReached);
};

// A message rising at its start point.
class TextFlyingObject : public RisingTextFlyingObject<TextFlyingObjectData> {
  ENGINE_REFLECT(TextFlyingObject)

 protected:
  engine::Routine Fly(std::shared_ptr<TextFlyingObjectData> data, FlightReached onReached) override;
};

// "+amount" of an extra resource beside the resource's picture.
class ExtraResourceFlyingObject : public RisingTextFlyingObject<ExtraResourceFlyingObjectData> {
  ENGINE_REFLECT(ExtraResourceFlyingObject)
  engine::Ref<ui::Image> image;

 protected:
  engine::Routine Fly(std::shared_ptr<ExtraResourceFlyingObjectData> data, FlightReached onReached) override;
};

// A damage number over a world point, swelling by its scale curve.
class DamageFlyingObject : public RisingTextFlyingObject<DamageFlyingObjectData> {
  ENGINE_REFLECT(DamageFlyingObject)
  engine::Curve scaleCurve;
  std::vector<float> ScaleCurvePairs() const { return PairsOf(scaleCurve); }
  void SetScaleCurvePairs(std::vector<float> pairs) { scaleCurve = CurveFromPairs(pairs); }

 protected:
  engine::Routine Fly(std::shared_ptr<DamageFlyingObjectData> data, FlightReached onReached) override;
};

// The amount as the default number form writes it: "7", "0.75".
std::string ExtraResourceText(double amount);
