#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "ui/flying/FlyingObject.h"
#include "ui/flying/TextFlyingObjectData.h"

class TextCharacters;
namespace engine {
class ParticleSystem;
}
namespace tween {
class CharacterTweener;
}
namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui

// The banner of a newly opened area: its name springs in letter by letter
// over confetti, holds, and shrinks away.
class NewAreaTextFlyingObject : public FlyingObject<TextFlyingObjectData> {
  ENGINE_REFLECT(NewAreaTextFlyingObject)
  std::vector<engine::Ref<ui::Text>> textGroup;
  engine::Ref<ui::CanvasGroup> canvasGroup;
  engine::Ref<engine::ParticleSystem> confetti;

  NewAreaTextFlyingObject();
  ~NewAreaTextFlyingObject() override;

  // " New Area ", a line break, then the area's name in large letters.
  static std::string BannerText(const std::string& area);

 protected:
  engine::Routine Fly(std::shared_ptr<TextFlyingObjectData> data, FlightReached onReached) override;
  // A banner put away mid-way leaves no letter tween running.
  void OnDisable() override;

 private:
  struct Letters {
    std::unique_ptr<TextCharacters> text;
    std::unique_ptr<tween::CharacterTweener> tweener;
  };
  void SetAlpha(float alpha);
  void SetConfettiActive(bool active);

  std::vector<Letters> letters_;
};
