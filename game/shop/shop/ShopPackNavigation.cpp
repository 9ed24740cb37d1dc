/*
 * Pages through the packs by moving the row opposite to the chosen pack's offset. Move picks the
 * pack and records a Slide, Update eases the row along it frame by frame, and dropping the Slide
 * at the end lets Move accept the next press. OnEnable starts over at the first pack.
 */
#include "game/shop/shop/ShopPackNavigation.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/transitions/Easing.h"

const engine::FieldTable<ShopPackNavigation>& ShopPackNavigation::Fields() {
  using T = ShopPackNavigation;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("content", &T::content)
                                                 .Field("packs", &T::packs)
                                                 .Field("leftButton", &T::leftButton)
                                                 .Field("rightButton", &T::rightButton)
                                                 .Method("MoveLeft", &T::MoveLeft)
                                                 .Method("MoveRight", &T::MoveRight);
  return table;
}

void ShopPackNavigation::OnEnable() {
  currentIndex_ = 0;
  slide_.reset();
  SetContentX(0);
  buttonsPending_ = true;
}

void ShopPackNavigation::Update() {
  if (buttonsPending_) {
    buttonsPending_ = false;
    UpdateButtons();
  }
  if (!slide_) return;
  // The end is tested before the frame's time is added, so a slide begins at its exact start and
  // its last step lands on the exact target, however long the frames are.
  if (slide_->elapsed >= kSlideDuration) {
    SetContentX(slide_->target);
    slide_.reset();
    return;
  }
  const float e = Easing::Ease(Easing::EaseType::QuadOut, 0, 1, slide_->elapsed / kSlideDuration);
  SetContentX(slide_->start + e * (slide_->target - slide_->start));
  slide_->elapsed += gameObject()->engine().time().deltaTime;
}

void ShopPackNavigation::Move(int32_t step) {
  // A press during a slide is dropped, not queued.
  if (slide_) return;
  const int32_t next = currentIndex_ + step;
  if (next < 0 || next >= static_cast<int32_t>(packs.size())) return;
  currentIndex_ = next;
  ui::RectTransform* pack = packs[static_cast<size_t>(next)].get();
  ui::RectTransform* row = content.get();
  // A pack at x 400 needs the row at -400. When the pack or the row is missing, the index and
  // buttons still move on, without a slide.
  if (pack != nullptr && row != nullptr) slide_ = Slide{row->anchoredPosition().x, -pack->anchoredPosition().x, 0};
  UpdateButtons();
}

void ShopPackNavigation::UpdateButtons() {
  if (engine::GameObject* left = leftButton.get()) left->SetActive(currentIndex_ > 0);
  // The signed cast matters for an empty list: 0 < -1 is false, so the right button hides.
  if (engine::GameObject* right = rightButton.get())
    right->SetActive(currentIndex_ < static_cast<int32_t>(packs.size()) - 1);
}

void ShopPackNavigation::SetContentX(float x) {
  ui::RectTransform* row = content.get();
  if (row == nullptr) return;
  const engine::Vec2 at = row->anchoredPosition();
  row->SetAnchoredPosition({x, at.y});
}
