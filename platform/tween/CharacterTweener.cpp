#include "platform/tween/CharacterTweener.h"

#include <algorithm>

#include "platform/tween/ICharacterTweenTarget.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenManager.h"

namespace tween {

using engine::Vec2;

class CharacterTweener::CharacterTween final : public detail::Tweener {
 public:
  CharacterTweener* owner = nullptr;
  int index = 0;
  Channel channel = Channel::Scale;
  Vec2 from, to;

 protected:
  void Begin() override {
    switch (channel) {
      case Channel::Offset: from = owner->GetOffset(index); break;
      case Channel::Scale: from = {owner->GetScale(index), 0}; break;
      case Channel::Alpha: from = {owner->GetAlpha(index), 0}; break;
    }
  }
  void Apply(float e) override {
    const Vec2 v = from + (to - from) * e;
    switch (channel) {
      case Channel::Offset: owner->SetOffset(index, v); break;
      case Channel::Scale: owner->SetScale(index, v.x); break;
      case Channel::Alpha: owner->SetAlpha(index, v.x); break;
    }
  }
};

CharacterTweener::CharacterTweener(ICharacterTweenTarget& text) : CharacterTweener(text, TweenManager::Default()) {}

CharacterTweener::CharacterTweener(ICharacterTweenTarget& text, TweenManager& manager)
    : text_(&text), manager_(&manager) {
  if (auto* object = dynamic_cast<engine::Object*>(&text)) {
    textObject_ = object;
    textIsObject_ = true;
  }
}

// Its tweens point back at it.
CharacterTweener::~CharacterTweener() { manager_->Kill(this); }

int CharacterTweener::CharacterCount() const {
  if (textIsObject_ && !textObject_) return 0;
  return std::max(0, text_->CharacterCount());
}

ICharacterTweenTarget* CharacterTweener::Visible(int index) const {
  return index >= 0 && index < CharacterCount() ? text_ : nullptr;
}

CharacterTweener::Character& CharacterTweener::At(int index) {
  if (static_cast<size_t>(index) >= characters_.size()) characters_.resize(static_cast<size_t>(index) + 1);
  return characters_[static_cast<size_t>(index)];
}

Vec2 CharacterTweener::GetOffset(int index) const {
  return index >= 0 && static_cast<size_t>(index) < characters_.size() ? characters_[static_cast<size_t>(index)].offset
                                                                       : Vec2{};
}

float CharacterTweener::GetScale(int index) const {
  return index >= 0 && static_cast<size_t>(index) < characters_.size() ? characters_[static_cast<size_t>(index)].scale
                                                                       : 1.0f;
}

float CharacterTweener::GetAlpha(int index) const {
  return index >= 0 && static_cast<size_t>(index) < characters_.size() ? characters_[static_cast<size_t>(index)].alpha
                                                                       : 1.0f;
}

void CharacterTweener::SetOffset(int index, Vec2 offset) {
  if (index < 0) return;
  At(index).offset = offset;
  if (ICharacterTweenTarget* text = Visible(index)) text->SetCharacterOffset(index, offset);
}

void CharacterTweener::SetScale(int index, float scale) {
  if (index < 0) return;
  At(index).scale = scale;
  if (ICharacterTweenTarget* text = Visible(index)) text->SetCharacterScale(index, scale);
}

void CharacterTweener::SetAlpha(int index, float alpha) {
  if (index < 0) return;
  At(index).alpha = alpha;
  if (ICharacterTweenTarget* text = Visible(index)) text->SetCharacterAlpha(index, alpha);
}

Tween CharacterTweener::Make(int index, Channel channel, Vec2 to, float duration) {
  if (index < 0) return {};
  auto t = std::make_shared<CharacterTween>();
  t->duration = std::max(0.0f, duration);
  t->owner = this;
  t->index = index;
  t->channel = channel;
  t->to = to;
  t->target = this;
  if (textIsObject_) {
    t->link = textObject_;
    t->linked = true;
  }
  return manager_->Add(std::move(t));
}

Tween CharacterTweener::TweenOffset(int index, Vec2 to, float duration) {
  return Make(index, Channel::Offset, to, duration);
}

Tween CharacterTweener::TweenScale(int index, float to, float duration) {
  return Make(index, Channel::Scale, {to, 0}, duration);
}

Tween CharacterTweener::TweenAlpha(int index, float to, float duration) {
  return Make(index, Channel::Alpha, {to, 0}, duration);
}

int CharacterTweener::KillAll(bool complete) { return manager_->Kill(this, complete); }

}  // namespace tween
