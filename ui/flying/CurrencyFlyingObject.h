#pragma once

#include "platform/engine/Object.h"
#include "ui/flying/CurrencyFlyingObjectData.h"
#include "ui/flying/FlyingObject.h"
#include "ui/transitions/Easing.h"

namespace ui {
class CanvasGroup;
class Image;
}  // namespace ui

// A currency particle: waits a random moment, fades in, spreads a little
// around its start, then curves up and over to its counter.
class CurrencyFlyingObject : public FlyingObject<CurrencyFlyingObjectData> {
  ENGINE_REFLECT(CurrencyFlyingObject)
  engine::Ref<ui::CanvasGroup> canvasGroup;
  float fadeInDuration = 0.1f;
  float spreadRadius = 10;
  float spreadSpeed = 10;
  float minDelay = 0;
  float maxDelay = 0.5f;
  float speed = 800;
  Easing::EaseType easeType = Easing::EaseType::QuartInOut;

 protected:
  engine::Routine Fly(std::shared_ptr<CurrencyFlyingObjectData> data, FlightReached onReached) override;
  engine::Routine FadeIn();
  void SetAlpha(float alpha);
};

// A currency particle that shows the picture of its own currency, so one
// template serves several currencies.
class NewCurrencyFlyingObject : public CurrencyFlyingObject {
  ENGINE_REFLECT(NewCurrencyFlyingObject)
  engine::Ref<ui::Image> image;

 protected:
  engine::Routine Fly(std::shared_ptr<CurrencyFlyingObjectData> data, FlightReached onReached) override;
};
