/*
 * Scales three sprites to a board's size and animates the change. Show attaches listeners to the
 * board entity and to a meta entity of its own, then sets the current size at once. Later board
 * changes start a tween that Update advances each frame. Both paths end in SetSizes, which
 * rescales the sprites and then moves the decorations to the background's new edge. Hide and
 * DeregisterListeners drop the tween and the listeners.
 */
#include "game/island/board/BoardView.h"

#include <algorithm>

#include "ecs/Contexts.h"
#include "game/world/level/LevelConstants.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/flying/TextFlyingObject.h"

const engine::FieldTable<BoardView>& BoardView::Fields() {
  using T = BoardView;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(GameElementViewController::Fields())
                                                 .Field("spriteRenderer", &T::spriteRenderer)
                                                 .Field("backgroundSpriteRenderer", &T::backgroundSpriteRenderer)
                                                 .Field("goldenFrame", &T::goldenFrame)
                                                 .Field("offset", &T::offset)
                                                 .Field("goldenOffset", &T::goldenOffset)
                                                 .Field("backgroundOffset", &T::backgroundOffset)
                                                 .Field("decorations", &T::decorations)
                                                 .Property("curve", &T::CurvePairs, &T::SetCurvePairs)
                                                 .Field("upgradeAnimation", &T::upgradeAnimation)
                                                 .Field("backgroundsPerLevel", &T::backgroundsPerLevel);
  return table;
}

// The field table exchanges the curve as a flat list of floats, so this pair of methods converts
// in both directions and must stay symmetrical.
std::vector<float> BoardView::CurvePairs() const { return PairsOf(curve_); }
void BoardView::SetCurvePairs(const std::vector<float>& pairs) { curve_ = CurveFromPairs(pairs); }

// Inverse of Resize: a sprite 2 by 3 at scale (4, 2) shows 8 by 6. A missing renderer counts as
// zero size.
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
  // A sprite 2 units wide asked to show 11 gets an x scale of 5.5.
  renderer->gameObject()->SetLocalScale({size.x / unit.x, size.y / unit.y, 1});
}

void BoardView::Show() {
  GameElementViewController::Show();
  // Showing again without a Hide between would otherwise register this view twice and leave the
  // earlier meta entity behind.
  StopListening();
  GameEntity* entity = gameEntity();
  if (entity == nullptr) return;
  entity->AddBoardListener(static_cast<IBoardListener*>(this));
  listened_ = entities::EntityHandle<GameEntity>(entity);
  // This entity exists just to carry the two listeners, so destroying it ends both subscriptions.
  MetaEntity* meta = Contexts::sharedInstance().meta().CreateEntity();
  meta->AddAnyPremiumLandListener(static_cast<IAnyPremiumLandListener*>(this));
  meta->AddAnyMapProgressionListener(static_cast<IAnyMapProgressionListener*>(this));
  metaListener_ = entities::EntityHandle<MetaEntity>(meta);
  // Must happen once and before the first SetSize, which moves the decorations; recording later
  // would take the moved positions for the template's offsets.
  if (!offsetsRecorded_) {
    // The template places each decoration beyond the background's edge by
    // its offset from the background's centre.
    offsetsRecorded_ = true;
    const engine::Vec3 centre =
        backgroundSpriteRenderer ? backgroundSpriteRenderer->gameObject()->position() : gameObject()->position();
    // An empty slot still gets a zero offset, which keeps both lists aligned by index.
    for (const auto& decoration : decorations)
      decorationOffsets_.push_back(decoration ? decoration->position() - centre : engine::Vec3{});
  }
  if (entity->hasBoard()) SetSize(entity->board().size);
  UpdateBoardSprite();
  UpdateGoldenFrame();
}

void BoardView::SetSizes(engine::Vec2 board, engine::Vec2 golden, engine::Vec2 background) {
  Resize(spriteRenderer.get(), board);
  Resize(goldenFrame.get(), golden);
  Resize(backgroundSpriteRenderer.get(), background);
  // Comes last because the decorations are placed from the background's size, which has just
  // changed.
  UpdateDecorations();
}

// Size is a half extent, hence the doubling. With size (5, 4) and the default offsets, the board
// and golden frame become 11 by 9 and the background 11.6 by 9.3.
void BoardView::SetSize(engine::Vec2 size) {
  tween_.reset();
  SetSizes(size * 2 + offset, size * 2 + goldenOffset, size * 2 + backgroundOffset);
}

// Each decoration keeps its recorded distance beyond the edge on its own side. With a background
// 11.6 wide, an x offset of 1 ends 6.8 right of the centre and -1 ends 6.8 left of it. An offset
// of exactly 0 counts as the left or lower side, and z is taken from the background.
void BoardView::UpdateDecorations() {
  if (!backgroundSpriteRenderer) return;
  const engine::Vec3 centre = backgroundSpriteRenderer->gameObject()->position();
  const engine::Vec2 size = SizeOf(backgroundSpriteRenderer.get());
  for (size_t i = 0; i < decorations.size() && i < decorationOffsets_.size(); ++i) {
    if (!decorations[i]) continue;
    const engine::Vec3 o = decorationOffsets_[i];
    decorations[i]->SetPosition(
        centre + engine::Vec3{o.x + size.x * (o.x > 0 ? 0.5f : -0.5f), o.y + size.y * (o.y > 0 ? 0.5f : -0.5f), 0});
  }
}

void BoardView::UpdateBoardSprite() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  // The empty list has to be ruled out before the clamp below, whose upper bound would otherwise
  // be -1.
  if (backgroundsPerLevel.empty() || !meta.hasMapProgression() || !spriteRenderer) return;
  const auto last = static_cast<int32_t>(backgroundsPerLevel.size()) - 1;
  // Progress past the list keeps the last picture: with 3 pictures, index 5 shows the one at index
  // 2.
  const int32_t index = std::clamp(meta.mapProgression().currentIndex, 0, last);
  // The land keeps its size whatever the new picture's own size.
  const engine::Vec2 size = SizeOf(spriteRenderer.get());
  spriteRenderer->sprite = backgroundsPerLevel[static_cast<size_t>(index)];
  Resize(spriteRenderer.get(), size);
}

// The frame needs both premium land and the main world; while no world is set it stays hidden.
void BoardView::UpdateGoldenFrame() {
  if (!goldenFrame) return;
  Contexts& contexts = Contexts::sharedInstance();
  const bool premium = contexts.meta().hasPremiumLand() && contexts.game().hasWorld() &&
                       contexts.game().world().id == LevelConstants::kMainWorld;
  goldenFrame->gameObject()->SetActive(premium);
}

// The event's data is ignored, as the state is read afresh from the contexts.
void BoardView::OnAnyPremiumLand(MetaEntity*, DateTime,
                                 const OrderedMap<std::string, PremiumLandComponent_SpawnData>&) {
  UpdateGoldenFrame();
}

void BoardView::OnAnyMapProgression(MetaEntity*, int32_t, double) { UpdateBoardSprite(); }

void BoardView::OnBoard(GameEntity*, engine::Vec2 size, float) { StartTween(size); }

void BoardView::PlayAnimationManually(GameEntity*, engine::Vec2 size) {
  StartTween(size);
  if (upgradeAnimation) upgradeAnimation->Play(kExpandClip);
}

// Starts from the size shown now, so a change arriving during a growth continues from there
// without a jump. The tween is stored before Update is called, since Update works on the stored
// one.
void BoardView::StartTween(engine::Vec2 size) {
  Tween tween;
  tween.start = SizeOf(spriteRenderer.get());
  tween.board = size * 2 + offset;
  tween.golden = size * 2 + goldenOffset;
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
    // Copied because tween refers into tween_, which the next line empties. The end sizes are set
    // directly, so they are exact even if the curve doesn't finish at 1.
    const Tween done = tween;
    tween_.reset();
    SetSizes(done.board, done.golden, done.background);
    return;
  }
  // All three grow from the board sprite's size when the growth began.
  const float a = curve_.Evaluate(tween.time);
  SetSizes(tween.start + (tween.board - tween.start) * a, tween.start + (tween.golden - tween.start) * a,
           tween.start + (tween.background - tween.start) * a);
}

// The board entity belongs to the game, so just this listener is taken off it, while the meta
// entity was created by Show and is destroyed. The handles are reset, so a second call does
// nothing.
void BoardView::StopListening() {
  if (GameEntity* entity = listened_.Get(); entity != nullptr && entity->hasBoardListener())
    entity->RemoveBoardListener(static_cast<IBoardListener*>(this));
  listened_.Reset();
  if (MetaEntity* meta = metaListener_.Get()) meta->Destroy();
  metaListener_.Reset();
}

void BoardView::DeregisterListeners(GameEntity* entity) {
  tween_.reset();
  StopListening();
  GameElementViewController::DeregisterListeners(entity);
}

void BoardView::Hide() {
  // Without a tween, any later Update returns at once.
  tween_.reset();
  StopListening();
  GameElementViewController::Hide();
}
