/*
 * Shows, sizes and hides the sea border with its floats, and moves the sharks on ellipses around
 * random points outside it. RegisterListeners binds the board and the unlock event, settles the
 * border and then places the sharks. A board change goes through UpdateSize, which lays out the
 * border and draws new shark centres; Update then moves the sharks each frame. Visibility is read
 * back from the border object itself, so the layout and the shark margin depend on what
 * UpdateStatus last set.
 */
#include "game/island/board/SeaViewController.h"

#include <cmath>
#include <numbers>

#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "game/island/board/BoardView.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

const engine::FieldTable<SeaViewController>& SeaViewController::Fields() {
  using T = SeaViewController;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("seaBorderRenderer", &T::seaBorderRenderer)
                                                 .Field("seaFloats", &T::seaFloats)
                                                 .Field("seaOffset", &T::seaOffset)
                                                 .Field("sharks", &T::sharks)
                                                 .Field("orbitSpeed", &T::orbitSpeed)
                                                 .Field("orbitRadiusX", &T::orbitRadiusX)
                                                 .Field("orbitRadiusY", &T::orbitRadiusY);
  return table;
}

void SeaViewController::RegisterListeners(GameEntity* entity) {
  DeregisterListeners(entity);
  if (entity == nullptr) return;
  entity->AddBoardListener(static_cast<IBoardListener*>(this));
  board_ = entities::EntityHandle<GameEntity>(entity);
  // The unlock listener sits on an entity of its own, so destroying that entity in
  // DeregisterListeners ends the subscription.
  MetaEntity* meta = Contexts::sharedInstance().meta().CreateEntity();
  meta->AddAnyMetaFeatureUnlockListener(static_cast<IAnyMetaFeatureUnlockListener*>(this));
  metaListener_ = entities::EntityHandle<MetaEntity>(meta);
  // Must come before the sharks are placed: OutOfBorderPoint picks its margin by whether the
  // border is shown.
  UpdateStatus();
  // The sharks are scenery: their draws never move the game's own sequence.
  engine::Random& random = engine::Engine::Current().effectsRandom();
  sharks_.clear();
  for (const auto& shark : sharks) {
    if (!shark) continue;
    const engine::Vec2 centre = OutOfBorderPoint(random);
    // A random starting angle keeps the sharks from circling in step.
    sharks_.push_back({shark, centre, random.Range(0.0f, 2 * std::numbers::pi_v<float>)});
  }
}

void SeaViewController::DeregisterListeners(GameEntity*) {
  if (GameEntity* board = board_.Get(); board != nullptr && board->hasBoardListener())
    board->RemoveBoardListener(static_cast<IBoardListener*>(this));
  board_.Reset();
  if (MetaEntity* meta = metaListener_.Get()) meta->Destroy();
  metaListener_.Reset();
}

bool SeaViewController::IsBorderShown() const {
  return seaBorderRenderer && seaBorderRenderer->gameObject()->activeSelf();
}

void SeaViewController::UpdateStatus() {
  if (!seaBorderRenderer) return;
  const WorldConfigComponent* world = WorldExtensions::GetCurrentWorld();
  const bool shown = MetaFeatures::SEA_CRATE.IsUnlocked() && world != nullptr && world->swimming;
  seaBorderRenderer->gameObject()->SetActive(shown);
  // The floats belong to the border: they would float on land without it.
  for (const auto& seaFloat : seaFloats)
    if (seaFloat) seaFloat->SetActive(shown);
  // Showing the border changes both the layout and the margin for the sharks. Without a border
  // renderer this is not reached, and sizes follow from OnBoard alone.
  UpdateSize();
}

void SeaViewController::UpdateSize() {
  const GameEntity* board = board_.Get();
  if (board == nullptr || !board->hasBoard()) return;
  if (IsBorderShown()) {
    // The board's size is a half extent, so e reaches from the centre to the sea's edge. With size
    // {5, 4}, seaDistance 2 and seaOffset {1, 1}, e is {7, 6}, the border is {15, 13} and the
    // floats sit at plus or minus {7.5, 6.5}.
    const engine::Vec2 e = board->board().size + engine::Vec2{board->board().seaDistance, board->board().seaDistance};
    BoardView::Resize(seaBorderRenderer.get(), e * 2 + seaOffset);
    // Bounded by both lists: floats beyond the fourth have no corner and stay where they are.
    for (size_t i = 0; i < seaFloats.size() && i < CORNERS.size(); ++i) {
      if (!seaFloats[i]) continue;
      const engine::Vec2 corner = e + seaOffset * 0.5f;
      seaFloats[i]->SetLocalPosition({corner.x * CORNERS[i].x, corner.y * CORNERS[i].y, 0});
    }
  }
  // Runs without a border as well, since the sharks must also keep clear of a board that has
  // grown.
  Recentre();
}

void SeaViewController::Recentre() {
  engine::Random& random = engine::Engine::Current().effectsRandom();
  // Only the centres are redrawn; each shark keeps its angle but jumps to its new orbit on the
  // next Update.
  for (Shark& shark : sharks_) shark.centre = OutOfBorderPoint(random);
}

engine::Vec2 SeaViewController::OutOfBorderPoint(engine::Random& random) const {
  const GameEntity* board = board_.Get();
  // Without a board the point is the origin.
  if (board == nullptr || !board->hasBoard()) return {};
  const float sea = board->board().seaDistance;
  // With the border the margin takes the full seaOffset, half of it more than the drawn border
  // reaches on each side.
  const engine::Vec2 margin = IsBorderShown() ? engine::Vec2{sea, sea} + seaOffset : engine::Vec2{1, 1};
  const engine::Vec2 extent = board->board().size + margin;
  const float w = 2 * extent.x, h = 2 * extent.y;
  // One number picks a spot on the whole perimeter, so longer edges get proportionally more
  // points. With w 16 and h 14 the range is 60: u 20 lands on the right edge at y 4, u 35 on the
  // top at x 11, and u 50 on the left at y 10.
  const float u = random.Range(0.0f, 2 * w + 2 * h);
  // The distance outward from the chosen edge; it is applied along one axis, so no point lies
  // diagonally off a corner.
  const float r = random.Range(1.0f, 3.0f);
  // Walk the rectangle's edge from its bottom-left corner, counter-clockwise.
  engine::Vec2 point;
  if (u < w) {
    point = {u, -r};
  } else if (u < w + h) {
    point = {w + r, u - w};
  } else if (const float v = u - w - h; v < w) {
    point = {w - v, h + r};
  } else {
    point = {-r, h - (v - w)};
  }
  const engine::Vec3 at = board->hasPosition() ? board->position().value : engine::Vec3{};
  // The walk starts at the corner, whereas the board's position is its centre, hence the shift by
  // half the width and height.
  return {point.x + at.x - w / 2, point.y + at.y - h / 2};
}

void SeaViewController::OnBoard(GameEntity*, engine::Vec2, float) { UpdateSize(); }

void SeaViewController::OnAnyMetaFeatureUnlock(MetaEntity*, const std::vector<std::string>&) {
  // Once the border is up, another unlock has nothing to add and would only make the sharks jump
  // to new centres.
  if (!IsBorderShown()) UpdateStatus();
}

void SeaViewController::Update() {
  const float dt = engine::GetTime().deltaTime;
  for (Shark& shark : sharks_) {
    engine::GameObject* object = shark.object.get();
    if (object == nullptr) continue;
    // The speed is in radians per second: at 0.5 a full orbit takes about 12.6 seconds.
    shark.angle += orbitSpeed * dt;
    // Read before the move, as the facing below depends on the direction travelled in this frame.
    const float oldX = object->position().x;
    const engine::Vec3 next{shark.centre.x + std::cos(shark.angle) * orbitRadiusX,
                            shark.centre.y + std::sin(shark.angle) * orbitRadiusY, 0};
    object->SetPosition(next);
    // Faces its way; a frame without sideways motion keeps its facing.
    if (const float dx = next.x - oldX; dx != 0) object->SetLocalScale({dx > 0 ? -1.0f : 1.0f, 1, 1});
  }
}
