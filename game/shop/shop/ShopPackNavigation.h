#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}
namespace ui {
class RectTransform;
}

// Pages a horizontal row of packs one at a time with a left and a right
// button, sliding the row's content to the pack.
class ShopPackNavigation final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(ShopPackNavigation)
  static constexpr float kSlideDuration = 0.5f;

  engine::Ref<ui::RectTransform> content;
  std::vector<engine::Ref<ui::RectTransform>> packs;
  engine::Ref<engine::GameObject> leftButton;
  engine::Ref<engine::GameObject> rightButton;

  void MoveLeft() { Move(-1); }
  void MoveRight() { Move(1); }

  int32_t CurrentIndex() const { return currentIndex_; }
  bool IsSliding() const { return slide_.has_value(); }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  struct Slide {
    float start = 0;
    float target = 0;
    float elapsed = 0;
  };

  void Move(int32_t step);
  void UpdateButtons();
  void SetContentX(float x);

  int32_t currentIndex_ = 0;
  std::optional<Slide> slide_;
  // The packs are laid out a frame after the view shows: the buttons wait.
  bool buttonsPending_ = false;
};
