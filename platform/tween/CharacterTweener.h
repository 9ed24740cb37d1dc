#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace tween {

class ICharacterTweenTarget;
class TweenManager;

// Per-character tweens of one text. It keeps each character's offset, scale
// and alpha (tweens start from what it holds) and hands changes to the text.
// Any index from 0 up is accepted; those past the text's characters are kept
// but move nothing visible. Its tweens are filed under the tweener, stop when
// it is destroyed, and stop when the text, if an engine object, is destroyed.
class CharacterTweener {
 public:
  explicit CharacterTweener(ICharacterTweenTarget& text);
  CharacterTweener(ICharacterTweenTarget& text, TweenManager& manager);
  ~CharacterTweener();
  CharacterTweener(const CharacterTweener&) = delete;
  CharacterTweener& operator=(const CharacterTweener&) = delete;

  // 0 once the text is gone.
  int CharacterCount() const;

  engine::Vec2 GetOffset(int index) const;
  float GetScale(int index) const;
  float GetAlpha(int index) const;
  void SetOffset(int index, engine::Vec2 offset);
  void SetScale(int index, float scale);
  void SetAlpha(int index, float alpha);

  // An empty handle for a negative index.
  Tween TweenOffset(int index, engine::Vec2 to, float duration);
  Tween TweenScale(int index, float to, float duration);
  Tween TweenAlpha(int index, float to, float duration);

  // Every character tween it made, those inside sequences too.
  int KillAll(bool complete = false);
  // The text was rebuilt: every character is back at offset 0, scale 1,
  // alpha 1, as fresh geometry shows it.
  void Reset() { characters_.clear(); }

 private:
  struct Character {
    engine::Vec2 offset;
    float scale = 1;
    float alpha = 1;
  };
  enum class Channel : uint8_t { Offset, Scale, Alpha };
  class CharacterTween;

  Character& At(int index);
  ICharacterTweenTarget* Visible(int index) const;
  Tween Make(int index, Channel channel, engine::Vec2 to, float duration);

  ICharacterTweenTarget* text_;
  engine::Ref<engine::Object> textObject_;
  bool textIsObject_ = false;
  TweenManager* manager_;
  std::vector<Character> characters_;
};

}  // namespace tween
