#include "game/island/board/BoardView.h"

#include "generated/GameEntity.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/flying/TextFlyingObject.h"

const engine::FieldTable<BoardView>& BoardView::Fields() {
  using T = BoardView;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(GameElementViewController::Fields())
                                                 .Field("spriteRenderer", &T::spriteRenderer)
                                                 .Field("backgroundSpriteRenderer", &T::backgroundSpriteRenderer)
                                                 .Field("offset", &T::offset)
                                                 .Field("backgroundOffset", &T::backgroundOffset)
                                                 .Property("curve", &T::CurvePairs, &T::SetCurvePairs);
  return table;
}

std::vector<float> BoardView::CurvePairs() const { return PairsOf(curve_); }
void BoardView::SetCurvePairs(const std::vector<float>& pairs) { curve_ = CurveFromPairs(pairs); }

engine::Vec2 BoardView::SizeOf(const engine::SpriteRenderer* renderer) {
  if (renderer == nullptr) return {0, 0};
  const engine::Vec2 unit = renderer->size();
  const engine::Vec3 scale = renderer->gameObject()->localScale();
  return {unit.x * scale.x, unit.y * scale.y};
}

void BoardView::Resize(engine::SpriteRenderer* renderer, engine::Vec2 size) {
  if (renderer == nullptr) return;
  // The renderer draws its sprite's size at scale 1; its object's scale
  // stretches that to the size asked for.
  const engine::Vec2 unit = renderer->size();
  renderer->gameObject()->SetLocalScale({size.x / unit.x, size.y / unit.y, 1});
}

void BoardView::Show() {
  GameElementViewController::Show();
  StopListening();
  GameEntity* entity = gameEntity();
  if (entity == nullptr) return;
  entity->AddBoardListener(static_cast<IBoardListener*>(this));
  listened_ = entities::EntityHandle<GameEntity>(entity);
  if (entity->hasBoard()) SetSize(entity->board().size);
}

void BoardView::SetSize(engine::Vec2 size) {
  tween_.reset();
  Resize(spriteRenderer.get(), size * 2 + offset);
  Resize(backgroundSpriteRenderer.get(), size * 2 + backgroundOffset);
}

void BoardView::OnBoard(GameEntity*, engine::Vec2 size, float) { StartTween(size); }

void BoardView::StartTween(engine::Vec2 size) {
  Tween tween;
  tween.start = SizeOf(spriteRenderer.get());
  tween.board = size * 2 + offset;
  tween.background = size * 2 + backgroundOffset;
  tween.duration = curve_.length();
  tween_ = tween;
  // A curve without length has nothing to play: the sizes jump.
  if (tween.duration <= 0) Update();
}

void BoardView::Update() {
  if (!tween_) return;
  Tween& tween = *tween_;
  tween.time += engine::GetTime().deltaTime;
  if (tween.time >= tween.duration) {
    const Tween done = tween;
    tween_.reset();
    Resize(spriteRenderer.get(), done.board);
    Resize(backgroundSpriteRenderer.get(), done.background);
    return;
  }
  // Both grow from the board sprite's size when the growth began.
  const float a = curve_.Evaluate(tween.time);
  Resize(spriteRenderer.get(), tween.start + (tween.board - tween.start) * a);
  Resize(backgroundSpriteRenderer.get(), tween.start + (tween.background - tween.start) * a);
}

void BoardView::StopListening() {
  if (GameEntity* entity = listened_.Get(); entity != nullptr && entity->hasBoardListener())
    entity->RemoveBoardListener(static_cast<IBoardListener*>(this));
  listened_.Reset();
}

void BoardView::Hide() {
  tween_.reset();
  StopListening();
  GameElementViewController::Hide();
}
