#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/Collider2D.h"

namespace physics::Physics2D {

namespace {

// A uniform grid over the enabled colliders' bounds, so a query tests the
// few shapes near it rather than every one. Each query first checks, cheaply,
// that every shape is still where the grid put it: its object and each
// ancestor with the same local place, turn and scale, and its own offset and
// size. A shape found changed is tested by every query from then on, and the
// grid is built afresh when many are, or when a collider was enabled or
// disabled.
class BroadPhase {
 public:
  // Appends to `out` the indices in allColliders() of the shapes whose
  // bounds may meet the box, in increasing order.
  void Candidates(engine::Vec2 min, engine::Vec2 max, std::vector<uint32_t>& out) {
    Refresh();
    if (++stamp_ == 0) {  // wrapped: no index may look seen
      std::fill(seen_.begin(), seen_.end(), 0);
      stamp_ = 1;
    }
    for (uint32_t i : loose_) Take(i, out);
    if (!cells_.empty() && max.x >= min_.x && max.y >= min_.y && min.x <= max_.x && min.y <= max_.y) {
      const int x0 = Cell(min.x, min_.x, columns_), x1 = Cell(max.x, min_.x, columns_);
      const int y0 = Cell(min.y, min_.y, rows_), y1 = Cell(max.y, min_.y, rows_);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const size_t cell = static_cast<size_t>(y) * static_cast<size_t>(columns_) + static_cast<size_t>(x);
          for (uint32_t k = cells_[cell]; k < cells_[cell + 1]; ++k) Take(entries_[k], out);
        }
    }
    std::sort(out.begin(), out.end());
  }
  uint64_t builds() const { return builds_; }

 private:
  enum class Kind : uint8_t { kCircle, kBox, kOther };
  // One object of a shape's chain up to its root, as the grid saw it.
  struct Level {
    const engine::GameObject* object = nullptr;
    engine::Vec3 position;
    float rotation = 0;
    engine::Vec3 scale;
  };
  struct Shape {
    const Collider2D* collider = nullptr;
    uint64_t serial = 0;
    uint32_t firstLevel = 0, levels = 0;
    Kind kind = Kind::kOther;
    engine::Vec2 offset, size;  // a circle's radius in size.x
    bool loose = false;
  };
  struct Span {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // empty for a loose shape
  };
  // More cells than this across is no finer in practice, and bounds the memory.
  static constexpr int kMaxCellsAcross = 256;
  // A shape over more cells than this is tested by every query instead.
  static constexpr int kMaxCellsPerShape = 16;

  static engine::Vec2 SizeOf(const Collider2D& c, Kind kind) {
    if (kind == Kind::kCircle) return {static_cast<const CircleCollider2D&>(c).radius, 0};
    if (kind == Kind::kBox) return static_cast<const BoxCollider2D&>(c).size;
    return {};
  }
  bool SameShape(const Shape& s) const {
    return s.collider->offset == s.offset && SizeOf(*s.collider, s.kind) == s.size;
  }
  bool Unchanged(const Shape& s) const {
    if (!SameShape(s)) return false;
    const engine::GameObject* o = s.collider->gameObject();
    for (uint32_t k = 0; k < s.levels; ++k, o = o->parent()) {
      const Level& l = levels_[s.firstLevel + k];
      if (o != l.object || o->localPosition() != l.position || o->localRotation() != l.rotation ||
          o->localScale() != l.scale)
        return false;
    }
    return o == nullptr;
  }
  void MakeLoose(uint32_t index) {
    if (shapes_[index].loose) return;
    shapes_[index].loose = true;
    loose_.push_back(index);
  }
  void Refresh() {
    const std::vector<Collider2D*>& all = Collider2D::allColliders();
    bool rebuild = all.size() != shapes_.size();
    // With no object marked changed since the last look, no chain moved:
    // only the shapes' own offsets and sizes need a look.
    const uint64_t changes = engine::GameObject::changes();
    const bool moved = changes != changesSeen_;
    changesSeen_ = changes;
    for (size_t i = 0; !rebuild && i < all.size(); ++i) {
      const Shape& s = shapes_[i];
      if (s.collider != all[i] || s.serial != all[i]->serial())
        rebuild = true;
      else if (!s.loose && (moved ? !Unchanged(s) : !SameShape(s)))
        MakeLoose(static_cast<uint32_t>(i));
    }
    if (rebuild || loose_.size() > std::max<size_t>(8, all.size() / 4)) Build();
  }

  void Take(uint32_t index, std::vector<uint32_t>& out) {
    if (seen_[index] == stamp_) return;
    seen_[index] = stamp_;
    out.push_back(index);
  }
  int Cell(float v, float origin, int count) const {
    const float at = std::clamp((v - origin) / size_, 0.0f, static_cast<float>(count - 1));
    return static_cast<int>(at);
  }
  static bool Finite(const engine::Rect& b) {
    return std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(b.xMax()) && std::isfinite(b.yMax());
  }

  void Snap(size_t i, Collider2D& c) {
    Shape& s = shapes_[i];
    s = {};
    s.collider = &c;
    s.serial = c.serial();
    s.kind = dynamic_cast<const CircleCollider2D*>(&c) != nullptr ? Kind::kCircle
             : dynamic_cast<const BoxCollider2D*>(&c) != nullptr  ? Kind::kBox
                                                                  : Kind::kOther;
    s.offset = c.offset;
    s.size = SizeOf(c, s.kind);
    s.firstLevel = static_cast<uint32_t>(levels_.size());
    for (const engine::GameObject* o = c.gameObject(); o != nullptr; o = o->parent())
      levels_.push_back({o, o->localPosition(), o->localRotation(), o->localScale()});
    s.levels = static_cast<uint32_t>(levels_.size()) - s.firstLevel;
  }

  void Build() {
    ++builds_;
    const std::vector<Collider2D*>& all = Collider2D::allColliders();
    const size_t n = all.size();
    shapes_.resize(n);
    levels_.clear();
    bounds_.resize(n);
    spans_.assign(n, Span{});
    seen_.assign(n, 0);
    stamp_ = 0;
    loose_.clear();
    cells_.clear();
    entries_.clear();
    extents_.clear();
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
      Snap(i, *all[i]);
      engine::Rect b = all[i]->bounds();
      // A hair wider, so rounding never leaves out a shape the exact test takes.
      const float pad = 1e-4f * (1 + std::max({std::fabs(b.x), std::fabs(b.y), b.width, b.height}));
      b = {b.x - pad, b.y - pad, b.width + 2 * pad, b.height + 2 * pad};
      bounds_[i] = b;
      if (!Finite(b) || shapes_[i].kind == Kind::kOther) continue;
      min_ = any ? engine::Vec2{std::min(min_.x, b.x), std::min(min_.y, b.y)} : b.min();
      max_ = any ? engine::Vec2{std::max(max_.x, b.xMax()), std::max(max_.y, b.yMax())} : b.max();
      any = true;
      extents_.push_back(std::max(b.width, b.height));
    }
    if (!any) {
      for (size_t i = 0; i < n; ++i) MakeLoose(static_cast<uint32_t>(i));
      return;
    }
    // Cells about the size of the middle shape, fewer when the world is wide.
    const auto middle = extents_.begin() + static_cast<std::ptrdiff_t>(extents_.size() / 2);
    std::nth_element(extents_.begin(), middle, extents_.end());
    const float width = max_.x - min_.x, height = max_.y - min_.y;
    size_ = std::max({*middle, width / kMaxCellsAcross, height / kMaxCellsAcross, 1e-6f});
    columns_ = std::clamp(static_cast<int>(width / size_) + 1, 1, kMaxCellsAcross);
    rows_ = std::clamp(static_cast<int>(height / size_) + 1, 1, kMaxCellsAcross);
    cells_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_) + 1, 0);
    for (size_t i = 0; i < n; ++i) {
      const engine::Rect& b = bounds_[i];
      Span s;
      if (Finite(b) && shapes_[i].kind != Kind::kOther)
        s = {Cell(b.x, min_.x, columns_), Cell(b.y, min_.y, rows_), Cell(b.xMax(), min_.x, columns_),
             Cell(b.yMax(), min_.y, rows_)};
      if (s.x1 < s.x0 || (s.x1 - s.x0 + 1) * (s.y1 - s.y0 + 1) > kMaxCellsPerShape) {
        MakeLoose(static_cast<uint32_t>(i));
        continue;
      }
      spans_[i] = s;
      ForCells(s, [this](size_t cell) { ++cells_[cell + 1]; });
    }
    for (size_t c = 1; c < cells_.size(); ++c) cells_[c] += cells_[c - 1];
    entries_.resize(cells_.back());
    // Filled from each cell's end, last shape first, so each cell lists its
    // shapes in enable order.
    fill_.assign(cells_.begin() + 1, cells_.end());
    for (size_t i = n; i-- > 0;)
      ForCells(spans_[i], [this, i](size_t cell) { entries_[--fill_[cell]] = static_cast<uint32_t>(i); });
  }
  template <class F>
  void ForCells(const Span& s, F&& f) const {
    for (int y = s.y0; y <= s.y1; ++y)
      for (int x = s.x0; x <= s.x1; ++x)
        f(static_cast<size_t>(y) * static_cast<size_t>(columns_) + static_cast<size_t>(x));
  }

  uint64_t builds_ = 0;
  uint64_t changesSeen_ = 0;
  engine::Vec2 min_, max_;
  float size_ = 1;
  int columns_ = 0, rows_ = 0;
  std::vector<Shape> shapes_;
  std::vector<Level> levels_;
  std::vector<engine::Rect> bounds_;
  std::vector<Span> spans_;
  std::vector<float> extents_;
  std::vector<uint32_t> cells_;  // where each cell's entries start; one more at the end
  std::vector<uint32_t> fill_;
  std::vector<uint32_t> entries_;
  std::vector<uint32_t> loose_;  // tested by every query: moved, huge, or not where a grid can hold them
  std::vector<uint32_t> seen_;
  uint32_t stamp_ = 0;
};

BroadPhase& Grid() {
  static BroadPhase grid;
  return grid;
}

std::vector<uint32_t>& CandidateBuffer() {
  static std::vector<uint32_t> buffer;
  return buffer;
}

bool Accepts(const Collider2D& c, engine::Vec2 point, float radius, uint32_t layerMask) {
  return (engine::Layers::MaskOf(c.gameObject()->layer()) & layerMask) != 0 && c.OverlapsCircle(point, radius);
}

}  // namespace

int32_t OverlapCircleNonAlloc(engine::Vec2 point, float radius, std::span<Collider2D*> results) {
  return OverlapCircleNonAlloc(point, radius, results, engine::Layers::kEverything);
}

int32_t OverlapCircleNonAlloc(engine::Vec2 point, float radius, std::span<Collider2D*> results, uint32_t layerMask) {
  const std::vector<Collider2D*>& all = Collider2D::allColliders();
  size_t count = 0;
  // A query the grid cannot place (not a finite point, or a negative or
  // unbounded radius) tests every shape.
  if (std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(radius) && radius >= 0) {
    std::vector<uint32_t>& candidates = CandidateBuffer();
    candidates.clear();
    Grid().Candidates({point.x - radius, point.y - radius}, {point.x + radius, point.y + radius}, candidates);
    for (uint32_t i : candidates) {
      if (count == results.size()) break;
      if (Accepts(*all[i], point, radius, layerMask)) results[count++] = all[i];
    }
    return static_cast<int32_t>(count);
  }
  for (Collider2D* c : all) {
    if (count == results.size()) break;
    if (Accepts(*c, point, radius, layerMask)) results[count++] = c;
  }
  return static_cast<int32_t>(count);
}

uint64_t BroadPhaseBuilds() { return Grid().builds(); }

}  // namespace physics::Physics2D
