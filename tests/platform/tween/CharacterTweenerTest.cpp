/*
 * Checks per-character scale, offset and alpha tweens against a plain target that stores what it
 * is given and counts the writes. The tweener keeps its own value per index; tweens start from
 * that value, and the target is written when it has such a character. The manager moves tweens
 * when it is updated, so the tests step time by hand, except the engine test, which runs frames
 * and destroys the target in mid tween.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/tween/CharacterTweener.h"
#include "platform/tween/ICharacterTweenTarget.h"
#include "platform/tween/TweenManager.h"
#include "support/EngineFixture.h"

using engine::Vec2;
using tween::CharacterTweener;
using tween::Ease;
using tween::TweenManager;

namespace {

// The at() calls throw on an index outside the text, and the write count shows that nothing
// arrived even where a repeated value would leave the arrays unchanged.
struct Text : tween::ICharacterTweenTarget {
  explicit Text(int n)
      : offsets(static_cast<size_t>(n)), scales(static_cast<size_t>(n), 1), alphas(static_cast<size_t>(n), 1) {}
  int CharacterCount() const override { return static_cast<int>(scales.size()); }
  void SetCharacterOffset(int i, Vec2 o) override {
    offsets.at(static_cast<size_t>(i)) = o;
    ++writes;
  }
  void SetCharacterScale(int i, float s) override {
    scales.at(static_cast<size_t>(i)) = s;
    ++writes;
  }
  void SetCharacterAlpha(int i, float a) override {
    alphas.at(static_cast<size_t>(i)) = a;
    ++writes;
  }
  std::vector<Vec2> offsets;
  std::vector<float> scales, alphas;
  int writes = 0;
};

// A text widget as the UI has them: an engine component.
class TextWidget final : public engine::Component, public Text {
 public:
  TextWidget() : Text(3) {}
};

// Splits the seconds into equal steps and gives both time arguments of Update the same value.
void AdvanceCharacter(TweenManager& m, float seconds, int steps = 1) {
  for (int i = 0; i < steps; ++i) m.Update(seconds / static_cast<float>(steps), seconds / static_cast<float>(steps));
}

}  // namespace

TEST(CharacterTweener, AnIndexPastTheTextIsKeptButMovesNothing) {
  TweenManager m;
  Text text(3);
  CharacterTweener chars(text, m);
  chars.SetScale(3, 0);
  EXPECT_EQ(chars.GetScale(3), 0.0f);
  EXPECT_EQ(text.writes, 0);
  chars.TweenScale(3, 1, 1).SetEase(Ease::Linear);
  AdvanceCharacter(m, 0.5f);
  EXPECT_FLOAT_EQ(chars.GetScale(3), 0.5f);
  EXPECT_EQ(text.writes, 0);
  EXPECT_FALSE(chars.TweenScale(-1, 1, 1).IsActive());
}

TEST(CharacterTweener, TweensStartFromWhatItHoldsAndReachTheText) {
  TweenManager m;
  Text text(2);
  CharacterTweener chars(text, m);
  chars.SetScale(1, 0);
  chars.SetOffset(1, {0, -1});
  chars.TweenScale(1, 1, 1).SetEase(Ease::Linear);
  chars.TweenOffset(1, {0, 0}, 1).SetEase(Ease::Linear);
  chars.TweenAlpha(0, 0, 1).SetEase(Ease::Linear);
  // After a quarter of the second the offset has gone from -1 to -0.75 and the alpha from its
  // initial 1 to 0.75.
  AdvanceCharacter(m, 0.25f);
  EXPECT_FLOAT_EQ(text.scales[1], 0.25f);
  EXPECT_FLOAT_EQ(text.offsets[1].y, -0.75f);
  EXPECT_FLOAT_EQ(text.alphas[0], 0.75f);
  EXPECT_FLOAT_EQ(text.scales[0], 1.0f);
}

TEST(CharacterTweener, PopInSequenceOfFourCharactersTakesItsSpacedTime) {
  TweenManager m;
  Text text(4);
  CharacterTweener chars(text, m);
  const int n = text.CharacterCount();
  bool done = false;
  auto seq = m.NewSequence();
  // The loop runs to n inclusive, so a fifth tween goes to an index past the text. Starts are 0.6
  // * i / 5: 0, 0.12, 0.24, 0.36 and 0.48; the last tween ends at 0.73 and the interval at 1.23.
  for (int i = 0; i <= n; ++i) {
    chars.SetScale(i, 0);
    const float at = 0.6f * std::clamp(static_cast<float>(i) / static_cast<float>(n + 1), 0.0f, 1.0f);
    seq.Insert(at, chars.TweenScale(i, 1, 0.25f).SetEase(Ease::OutBack, 5));
  }
  seq.AppendInterval(0.5f).OnComplete([&] { done = true; });
  EXPECT_NEAR(seq.Duration(), 0.48f + 0.25f + 0.5f, 1e-5f);

  AdvanceCharacter(m, 0.2f, 20);
  EXPECT_GT(text.scales[0], 0.0f);
  EXPECT_GT(text.scales[1], 0.0f);
  EXPECT_EQ(text.scales[2], 0.0f);  // starts at 0.24
  // Brings the time to 0.75, past the last tween's end at 0.73; the next half second passes 1.23
  // and completes the sequence.
  AdvanceCharacter(m, 0.55f, 55);
  EXPECT_EQ(text.scales, (std::vector<float>{1, 1, 1, 1}));
  EXPECT_FALSE(done);
  AdvanceCharacter(m, 0.5f, 50);
  EXPECT_TRUE(done);
}

TEST(CharacterTweener, KillAllStopsItsTweensAlsoInsideSequences) {
  TweenManager m;
  Text text(2);
  CharacterTweener chars(text, m);
  chars.SetScale(0, 0);
  chars.SetScale(1, 0);
  auto seq = m.NewSequence();
  seq.Append(chars.TweenScale(0, 1, 1));
  chars.TweenScale(1, 1, 1);
  AdvanceCharacter(m, 0.25f);
  EXPECT_EQ(chars.KillAll(), 2);
  const int writes = text.writes;
  AdvanceCharacter(m, 1.0f, 4);
  EXPECT_EQ(text.writes, writes);
}

TEST(CharacterTweener, DestroyingTheTweenerStopsItsTweens) {
  TweenManager m;
  Text text(1);
  auto seq = m.NewSequence();
  {
    auto chars = std::make_unique<CharacterTweener>(text, m);
    seq.Append(chars->TweenScale(0, 0, 1));
    chars->TweenAlpha(0, 0, 1);
    AdvanceCharacter(m, 0.25f);
  }
  // The sequence handle outlives the tweener, so its tween must be stopped along with the
  // free-standing one.
  const int writes = text.writes;
  AdvanceCharacter(m, 1.0f, 4);
  EXPECT_EQ(text.writes, writes);
}

class CharacterTweenerEngineTest : public testing_support::EngineTest {};

TEST_F(CharacterTweenerEngineTest, ATextObjectDestroyedMidTweenIsNotWrittenAgain) {
  auto* widget = engine::GameObject::Create("Label")->AddComponent<TextWidget>();
  CharacterTweener chars(*widget);
  auto scale = chars.TweenScale(0, 2, 1);
  RunFrames(2);
  EXPECT_EQ(widget->writes, 2);
  // The widget's memory is gone after this: any write would be a use after free.
  engine().DestroyImmediate(widget->gameObject());
  RunFrames(5);
  EXPECT_FALSE(scale.IsActive());
  // With the target gone the count falls to 0, yet values are still held by the tweener and can be
  // set and read.
  EXPECT_EQ(chars.CharacterCount(), 0);
  chars.SetScale(0, 3);
  EXPECT_EQ(chars.GetScale(0), 3.0f);
}
