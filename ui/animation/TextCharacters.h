#pragma once

#include "platform/engine/Object.h"
#include "platform/tween/ICharacterTweenTarget.h"
#include "platform/ui/Text.h"

// A text's characters as a character tweener sees them; a text that is gone
// has none.
class TextCharacters final : public tween::ICharacterTweenTarget {
 public:
  explicit TextCharacters(engine::Ref<ui::Text> text) : text_(std::move(text)) {}
  int CharacterCount() const override { return text_ ? text_->CharacterCount() : 0; }
  void SetCharacterOffset(int index, engine::Vec2 offset) override {
    if (text_) text_->SetCharacterOffset(index, offset);
  }
  void SetCharacterScale(int index, float scale) override {
    if (text_) text_->SetCharacterScale(index, scale);
  }
  void SetCharacterAlpha(int index, float alpha) override {
    if (text_) text_->SetCharacterAlpha(index, alpha);
  }

 private:
  engine::Ref<ui::Text> text_;
};
