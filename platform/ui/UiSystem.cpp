/*
 * Builds the UI's draw list from the canvases, answers hit tests against it, turns touches into
 * pointer events and draws the result. A refresh lays out the root canvases and walks their
 * objects into batches of draw items; the batches are sorted and flattened into one list, back to
 * front. Drawing reads that list forwards and raycasts read it backwards, so what is seen and what
 * is hit agree. In incremental mode, batches are kept between refreshes and unchanged subtrees
 * hand their items over, while a checking mode compares the outcome with a full rebuild. Input
 * refreshes first, then handles pointers, then finger events, then arrow keys.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace ui {

namespace {

// Components that are not behaviours have no enabled state to ask, so being alive is enough for
// them.
bool Live(const engine::Component* c) {
  if (!c->IsAlive()) return false;
  if (auto* b = dynamic_cast<const engine::Behaviour*>(c)) return b->isActiveAndEnabled();
  return true;
}

template <class I>
bool HasHandler(const engine::GameObject* o) {
  for (const auto& c : o->components())
    if (dynamic_cast<I*>(c.get()) && Live(c.get())) return true;
  return false;
}

// Runs f on every live handler of I on the object; a handler that throws is
// logged and the others still run.
template <class I, class F>
bool Execute(engine::GameObject* o, F&& f) {
  if (!o || !o->IsAlive()) return false;
  // The handlers are gathered as references before the first one runs, since a handler may add,
  // remove or destroy components and upset a walk over the live list. One destroyed by an earlier
  // handler reads as null below and is skipped.
  std::vector<engine::Ref<engine::Component>> handlers;
  for (const auto& c : o->components())
    if (dynamic_cast<I*>(c.get()) && Live(c.get())) handlers.emplace_back(c.get());
  for (const auto& h : handlers) {
    engine::Component* c = h.get();
    if (!c) continue;
    try {
      f(*dynamic_cast<I*>(c));
    } catch (const std::exception& e) {
      engine::Log::Error("A pointer event handler on \"" + o->name() + "\" failed: " + e.what());
    }
  }
  // True once a live handler was found, even if it threw, so ExecuteHierarchy stops at this object
  // and does not offer the event to its parents.
  return !handlers.empty();
}

// The nearest object from o upwards with a live handler of I, without running it. A null o gives
// null, so callers can pass the outcome of a raycast that hit nothing.
template <class I>
engine::GameObject* GetEventHandler(engine::GameObject* o) {
  for (; o; o = o->parent())
    if (HasHandler<I>(o)) return o;
  return nullptr;
}

template <class I, class F>
engine::GameObject* ExecuteHierarchy(engine::GameObject* o, F&& f) {
  for (; o; o = o->parent())
    if (Execute<I>(o, f)) return o;
  return nullptr;
}

Affine LocalOf(const engine::GameObject& o) {
  const engine::Vec3 p = o.localPosition(), s = o.localScale();
  return Affine::Trs({p.x, p.y}, o.localRotation(), {s.x, s.y});
}

bool HasRaycaster(const engine::GameObject& o) {
  for (const auto& c : o.components())
    if (dynamic_cast<const GraphicRaycaster*>(c.get()) && Live(c.get())) return true;
  return false;
}

// What an object takes from those above it. Visit receives it by value, so a change made for one
// object reaches its children but not its siblings.
struct VisitState {
  Affine m;
  float alpha = 1;
  bool blocks = true;
  bool raycaster = false;
  bool clipped = false;
  Rect clip;
  // An index, not a pointer: a sorting canvas found deeper appends to the batch list, which may
  // move its elements.
  size_t batch = 0;
  Canvas* canvas = nullptr;
  Canvas* sortCanvas = nullptr;
};

// Where one build collects: its batches and, building on the last build of
// the same canvas, that build's batches, whose items still good move over.
struct Collector {
  std::vector<Batch>& batches;
  std::vector<Batch>* previous = nullptr;
  uint64_t previousBuild = 0;
  // Zero marks a full rebuild, which leaves the records on the transforms untouched; kept builds
  // take their number from NextBuild.
  uint64_t build = 0;
  // Emptied item lists of earlier builds, taken before allocating anew.
  std::vector<std::vector<DrawItem>>* room = nullptr;
};

// A batch whose item list comes from the room when it has one.
Batch NewBatch(std::vector<std::vector<DrawItem>>* room) {
  Batch b;
  if (room && !room->empty()) {
    b.items = std::move(room->back());
    room->pop_back();
  }
  return b;
}

// Empties batches no longer used, their item lists going to the room.
void GiveBack(std::vector<Batch>& batches, std::vector<std::vector<DrawItem>>& room) {
  for (Batch& b : batches) {
    // Clearing keeps the list's capacity, which is what the room is for; lists that have none are
    // not worth keeping.
    b.items.clear();
    if (b.items.capacity() > 0) room.push_back(std::move(b.items));
  }
  batches.clear();
}

// Whether the object would be entered with the same inherited state as when it was recorded. The
// clip counts only while clipping is on, as its value means nothing otherwise.
bool SameEntry(const RectTransform::Drawn& d, const VisitState& s, const Rect& parentRect) {
  return d.m == s.m && d.parentRect == parentRect && d.alpha == s.alpha && d.blocks == s.blocks &&
         d.raycaster == s.raycaster && d.clipped == s.clipped && (!s.clipped || d.clip == s.clip) &&
         d.canvas == s.canvas;
}

// Moves the items of an unchanged subtree from the last build; false when
// they cannot be taken as they are.
bool Reuse(engine::GameObject& o, RectTransform& rt, const VisitState& s, const Rect& parentRect, Collector& c) {
  RectTransform::Drawn& d = rt.drawn;
  // Nothing below the object is looked at here, so changed() has to answer for the whole subtree.
  // The build number must be that of the batches at hand, or begin and end would index some other
  // list. A subtree that opened batches of its own is refused, since its items do not lie in one
  // range.
  if (!c.previous || o.changed() || d.build != c.previousBuild || d.sorts || !SameEntry(d, s, parentRect)) return false;
  // Items carry their sorting canvas, so a range taken from a batch of another canvas would hold
  // the wrong one.
  if (d.batch >= c.previous->size() || (*c.previous)[d.batch].sortCanvas != s.sortCanvas) return false;
  std::vector<DrawItem>& from = (*c.previous)[d.batch].items;
  std::vector<DrawItem>& to = c.batches[s.batch].items;
  if (d.end > from.size()) return false;
  const size_t begin = to.size();
  to.insert(to.end(), std::make_move_iterator(from.begin() + static_cast<ptrdiff_t>(d.begin)),
            std::make_move_iterator(from.begin() + static_cast<ptrdiff_t>(d.end)));
  // Only this object's record moves on to the new build. Records further down keep the older
  // number and fail the test above if their parent is walked next time, so their outdated ranges
  // are not used.
  d.build = c.build;
  d.batch = s.batch;
  d.begin = begin;
  d.end = to.size();
  return true;
}

// Appends the object's graphics, then its children's, which puts children in front of their
// parents. rootMatrix is set just for the root of a walk and replaces its local transform; such an
// object is not reused as a whole, though its children may be.
void Visit(engine::GameObject& o, VisitState s, const Rect& parentRect, const Affine* rootMatrix, Collector& c) {
  if (!o.activeInHierarchy()) return;
  RectTransform* rt = RectTransform::Of(o);
  if (rt && !rootMatrix && Reuse(o, *rt, s, parentRect, c)) return;
  // The state as it came in, before this object's group, canvas and mask alter it. The record must
  // hold this one, because the next build compares it with what the parent passes down.
  const VisitState entry = s;
  const size_t batchCount = c.batches.size();
  const size_t begin = c.batches[s.batch].items.size();
  std::vector<Batch>& batches = c.batches;
  if (rootMatrix) {
    s.m = *rootMatrix;
  } else {
    // The transform is applied before LocalOf reads the object's position, so that the matrix uses
    // the placed position.
    if (rt) rt->Apply();
    s.m = s.m * LocalOf(o);
  }
  Rect own;
  if (rt) {
    own = rt->rect();
    const RectTransform::Parts& parts = rt->parts();
    if (const CanvasGroup* g = parts.group; g && g->isActiveAndEnabled()) {
      if (g->ignoreParentGroups()) {
        // Ignoring the parents replaces the inherited values; otherwise alphas multiply and one
        // blocking group switches raycasts off for all below. A group at 0.5 inside one at 0.5
        // gives 0.25, or 0.5 if it ignores its parents.
        s.alpha = g->alpha();
        s.blocks = g->blocksRaycasts();
      } else {
        s.alpha *= g->alpha();
        s.blocks = s.blocks && g->blocksRaycasts();
      }
    }
    if (Canvas* canvas = parts.canvas; canvas && canvas->isActiveAndEnabled()) {
      s.canvas = canvas;
      // A nested canvas does not inherit the raycaster of the one around it: without a live one of
      // its own, its graphics take no hits.
      s.raycaster = parts.raycaster && HasRaycaster(o);
      // The root is left out because VisitRoot has already opened a batch with its sorting.
      if (!rootMatrix && canvas->overrideSorting()) {
        Batch b = NewBatch(c.room);
        // The group comes from the enclosing batch, so a nested canvas can change its layer and
        // order but stays among the camera canvases or the screen ones with its root.
        b.group = batches[s.batch].group;
        b.layer = SortingLayers::IndexOf(canvas->sortingLayerName());
        b.order = canvas->sortingOrder();
        b.sortCanvas = canvas;
        batches.push_back(std::move(b));
        s.batch = batches.size() - 1;
        s.sortCanvas = canvas;
      }
    }
    DrawItem* mine = nullptr;
    for (Graphic* g : parts.graphics) {
      if (!g->isActiveAndEnabled()) continue;
      DrawItem item;
      item.graphic = g;
      item.canvas = s.canvas;
      item.sortCanvas = s.sortCanvas;
      item.toScreen = s.m;
      item.rect = own;
      item.alpha = s.alpha;
      item.blocksRaycasts = s.blocks;
      item.hasRaycaster = s.raycaster;
      // The clip in force here comes from the parents; this object's own mask is applied further
      // down and so does not cut its own graphics.
      item.clipped = s.clipped && g->maskable();
      item.clip = s.clip;
      item.gradient = parts.gradient && parts.gradient->isActiveAndEnabled() ? parts.gradient : nullptr;
      batches[s.batch].items.push_back(std::move(item));
      // Points into the item list and is good until the next push; it is used below before the
      // children add theirs. With several graphics it ends up at the last.
      mine = &batches[s.batch].items.back();
    }
    const Mask* mask = parts.mask && parts.mask->isActiveAndEnabled() ? parts.mask : nullptr;
    const bool rectMask = parts.rectMask && parts.rectMask->isActiveAndEnabled();
    if (mask || rectMask) {
      // Clipping works with upright boxes on the screen. A 100 by 100 mask turned by 45 degrees
      // therefore clips to a box of about 141 by 141, not to the turned square.
      const Rect box = s.m.Bounds(own);
      s.clip = s.clipped ? Rect::Intersect(s.clip, box) : box;
      s.clipped = true;
      // The item stays in the list, merely undrawn, so a hidden mask graphic can still be hit by
      // Raycast.
      if (mask && !mask->showMaskGraphic() && mine) mine->drawn = false;
    }
  }
  for (size_t i = 0; i < o.childCount(); ++i) Visit(*o.GetChild(i), s, own, nullptr, c);
  if (!c.build) return;  // a full rebuild keeps no record
  o.ClearChanged();
  if (!rt) return;
  RectTransform::Drawn& d = rt->drawn;
  d.build = c.build;
  d.m = entry.m;
  d.parentRect = parentRect;
  d.alpha = entry.alpha;
  d.blocks = entry.blocks;
  d.raycaster = entry.raycaster;
  d.clipped = entry.clipped;
  d.clip = entry.clip;
  d.canvas = entry.canvas;
  // Any batch added since entry means part of the subtree was collected elsewhere, so the range
  // below would not cover it.
  d.sorts = rootMatrix || c.batches.size() != batchCount;
  d.batch = entry.batch;
  d.begin = begin;
  // The end is read from the batch the object was entered with, after the children have added
  // theirs: begin to end then spans the whole subtree in that batch.
  d.end = c.batches[entry.batch].items.size();
}

}  // namespace

UiSystem::UiSystem(engine::Engine& engine) : engine_(engine), touch_(*this) {}

namespace {
uint64_t allBuilds = 0;
}  // namespace

uint64_t UiSystem::buildCount() { return allBuilds; }

// Two counters: builds_ numbers this system's own builds, which the transforms' records are
// matched against, while allBuilds counts over all systems for buildCount().
uint64_t UiSystem::NextBuild() {
  ++allBuilds;
  return ++builds_;
}

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Of(engine::Engine& engine) { return engine.GetOrAddExtension<UiSystem>(); }

void UiSystem::Register(Canvas* canvas) {
  for (const auto& c : canvases_)
    if (c.get() == canvas) return;
  canvases_.emplace_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) {
  // References whose canvas is already gone are swept out along with the one asked for.
  std::erase_if(canvases_, [canvas](const engine::Ref<Canvas>& c) { return !c || c.get() == canvas; });
}

void UiSystem::Register(EventSystem* eventSystem) {
  for (const auto& e : eventSystems_)
    if (e.get() == eventSystem) return;
  eventSystems_.emplace_back(eventSystem);
}

void UiSystem::Unregister(EventSystem* eventSystem) {
  std::erase_if(eventSystems_,
                [eventSystem](const engine::Ref<EventSystem>& e) { return !e || e.get() == eventSystem; });
}

std::vector<EventSystem*> UiSystem::eventSystems() const {
  std::vector<EventSystem*> out;
  for (const auto& e : eventSystems_)
    if (EventSystem* live = e.get()) out.push_back(live);
  return out;
}

namespace {

// Unset, empty and "0" mean off; everything else means on, "false" included.
bool FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value && std::string_view(value) != "0";
}

bool& IncrementalSwitch() {
  // The environment is read once, at the first call. Later changes come through the setter and
  // hold for every UiSystem in the process.
  static bool on = !FromEnvironment("ISLES_UI_FULL_REBUILD");
  return on;
}

bool& CheckSwitch() {
  static bool on = FromEnvironment("ISLES_UI_CHECK");
  return on;
}

void AddWorldGroups(std::vector<Batch>& batches, std::vector<std::vector<DrawItem>>* room = nullptr) {
  for (engine::SortingGroup* group : engine::SortingGroup::allGroups()) {
    if (!group->gameObject()->activeInHierarchy()) continue;
    Batch b = NewBatch(room);
    b.group = 0;  // in the world, among the camera canvases
    b.layer = SortingLayers::IndexOf(group->sortingLayerName);
    b.order = group->sortingOrder;
    DrawItem item;
    item.worldGroup = group;
    // The group's item has no graphic either, so raycasts pass over it.
    item.blocksRaycasts = false;
    b.items.push_back(std::move(item));
    batches.push_back(std::move(b));
  }
}

// Roots with an event camera sort in group 0 with the world's sorting groups; the others, in group
// 1, are drawn after all of those, whatever their layer and order.
void SetRootSorting(Batch& b, const Canvas& root) {
  b.group = root.eventCamera() ? 0 : 1;
  b.layer = SortingLayers::IndexOf(root.sortingLayerName());
  b.order = root.sortingOrder();
  b.sortCanvas = &root;
}

void VisitRoot(Canvas& root, Collector& c) {
  Batch b = NewBatch(c.room);
  SetRootSorting(b, root);
  // The root's batch goes in before the walk starts, so in a collector of its own it is the front
  // one, which BuildChanged relies on.
  c.batches.push_back(std::move(b));
  VisitState s;
  s.batch = c.batches.size() - 1;
  s.canvas = &root;
  s.sortCanvas = &root;
  const Affine m = root.rootToScreen();
  Visit(*root.gameObject(), s, Rect{}, &m, c);
}

// Sequence breaks ties in the order of collection. A nested canvas with order 5 under a root with
// order 0 is drawn after another root with order 3 in the same group and layer, though its own
// root comes before that one.
bool SortsBefore(const Batch& a, const Batch& b) {
  if (a.group != b.group) return a.group < b.group;
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  return a.sequence < b.sequence;
}

// Builds the path from the object upwards, putting each parent's name in front: "Label" in "Panel"
// in "Root" gives "Root/Panel/Label".
std::string PathOf(const engine::GameObject* o) {
  std::string path;
  for (; o; o = o->parent()) path = path.empty() ? o->name() : o->name() + "/" + path;
  return path.empty() ? "(none)" : path;
}

[[noreturn]] void CheckFailed(const engine::GameObject* o, const std::string& what) {
  const std::string message = "The UI kept a stale build at \"" + PathOf(o) + "\": " + what;
  engine::Log::Error(message);
  // The log may be quiet (tests): the reason goes to the error stream too.
  std::fprintf(stderr, "%s\n", message.c_str());
  std::abort();
}

// What a layout decides for one element.
struct Placement {
  RectTransform* rt;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  engine::Vec3 local;
  Rect rect;
  // Floats are compared exactly: the incremental layout has to reach the very values a full one
  // does, not close ones.
  bool operator==(const Placement&) const = default;
};

Placement PlacementOf(RectTransform& rt) {
  return {&rt,
          rt.anchorMin(),
          rt.anchorMax(),
          rt.pivot(),
          rt.sizeDelta(),
          rt.anchoredPosition(),
          rt.gameObject()->localPosition(),
          rt.rect()};
}

// Skips inactive objects with all below them, as Visit does, so the comparison covers what is
// drawn.
void CollectPlacements(engine::GameObject& o, std::vector<Placement>& out) {
  if (!o.activeInHierarchy()) return;
  if (RectTransform* rt = RectTransform::Of(o)) out.push_back(PlacementOf(*rt));
  for (size_t i = 0; i < o.childCount(); ++i) CollectPlacements(*o.GetChild(i), out);
}

// The first field where two items differ, or null.
const char* Difference(const DrawItem& a, const DrawItem& b) {
  // Keep this in step with the fields Visit fills in: one left out here could go stale without
  // Check noticing.
  if (a.graphic.get() != b.graphic.get()) return "graphic";
  if (a.worldGroup.get() != b.worldGroup.get()) return "world group";
  if (a.canvas.get() != b.canvas.get()) return "canvas";
  if (a.sortCanvas.get() != b.sortCanvas.get()) return "sorting canvas";
  if (!(a.toScreen == b.toScreen)) return "place on the screen";
  if (a.rect != b.rect) return "rectangle";
  if (a.alpha != b.alpha) return "alpha";
  if (a.blocksRaycasts != b.blocksRaycasts) return "raycast blocking";
  if (a.hasRaycaster != b.hasRaycaster) return "raycaster";
  if (a.drawn != b.drawn) return "drawn";
  if (a.clipped != b.clipped || (a.clipped && a.clip != b.clip)) return "clip";
  if (a.gradient.get() != b.gradient.get()) return "gradient";
  return nullptr;
}

const engine::GameObject* ObjectOf(const DrawItem& item) {
  if (const Graphic* g = item.graphic.get()) return g->gameObject();
  if (const engine::SortingGroup* w = item.worldGroup.get()) return w->gameObject();
  return nullptr;
}

}  // namespace

bool UiSystem::incremental() { return IncrementalSwitch(); }
void UiSystem::SetIncremental(bool on) { IncrementalSwitch() = on; }
bool UiSystem::checking() { return CheckSwitch(); }
void UiSystem::SetChecking(bool on) { CheckSwitch() = on; }

void UiSystem::Refresh() {
  // The list's room is kept from frame to frame; swapped out, so a refresh
  // inside this one finds its own.
  std::vector<Canvas*> roots;
  roots.swap(roots_);
  roots.clear();
  for (const auto& ref : canvases_) {
    Canvas* c = ref.get();
    if (c && c->isActiveAndEnabled() && !c->offscreen && c->isRootCanvas()) roots.push_back(c);
  }
  const engine::Application& app = engine_.application();
  if (incremental()) {
    BuildChanged(roots, app.screenWidth, app.screenHeight);
  } else {
    // Forgetting the kept builds makes a later switch back to incremental mode start from nothing,
    // not from batches that missed the changes in between.
    built_.clear();
    placed_.clear();
    rebuilt_ = static_cast<int>(roots.size());
    rebuiltRoots_.assign(roots.begin(), roots.end());
    Build(roots, app.screenWidth, app.screenHeight, drawList_, true);
  }
  // Lets EnsureFresh skip the work for the rest of the frame. A query then sees the list of the
  // last refresh, not changes made since.
  refreshedFrame_ = engine_.time().frameCount;
  if (checking()) Check(roots, app.screenWidth, app.screenHeight);
  roots_.swap(roots);
}

void UiSystem::EnsureFresh() {
  if (refreshedFrame_ != engine_.time().frameCount) Refresh();
}

void UiSystem::Build(const std::vector<Canvas*>& roots, int width, int height, std::vector<DrawItem>& out,
                     bool worldGroups) {
  std::vector<Batch> batches;
  if (worldGroups) AddWorldGroups(batches);
  Collector c{batches};
  for (Canvas* root : roots) {
    // The order matters: placing the root sets what the layout works in, and the walk reads the
    // rectangles the layout leaves.
    root->Place(width, height);
    if (RectTransform* rt = root->rectTransform()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
    VisitRoot(*root, c);
  }
  // Numbered before sorting, while the positions still tell the order of collection.
  for (size_t i = 0; i < batches.size(); ++i) batches[i].sequence = static_cast<int>(i);
  std::stable_sort(batches.begin(), batches.end(), SortsBefore);
  out.clear();
  for (Batch& b : batches)
    for (DrawItem& item : b.items) out.push_back(std::move(item));
}

// Rebuilds the roots that changed, keeps the batches of the rest, and remakes the flat list only
// if some root was rebuilt or the placing of the batches differs from last time.
void UiSystem::BuildChanged(const std::vector<Canvas*>& roots, int width, int height) {
  rebuilt_ = 0;
  rebuiltRoots_.clear();
  bool changed = false;
  std::vector<Built> kept;
  kept.swap(kept_);
  kept.clear();
  kept.reserve(roots.size());
  // Batches and item lists of earlier builds are kept for the next ones,
  // taken out while in use like the room below.
  std::vector<std::vector<DrawItem>> room;
  std::vector<Batch> spare, world;
  room.swap(itemRoom_);
  spare.swap(batchRoom_);
  world.swap(worldRoom_);
  for (Canvas* root : roots) {
    auto it = std::find_if(built_.begin(), built_.end(), [&](const Built& b) { return b.canvas.get() == root; });
    Built entry;
    const bool known = it != built_.end();
    if (known) entry = std::move(*it);
    entry.canvas = root;
    // Placed even when nothing seems changed, since the test below reads the root's changed flag
    // and matrix afterwards; a new screen size can show up there.
    root->Place(width, height);
    if (!known || root->gameObject()->changed() || !(entry.rootToScreen == root->rootToScreen())) {
      if (RectTransform* rt = root->rectTransform()) LayoutRebuilder::RebuildChangedLayout(*rt);
      std::vector<Batch> batches;
      batches.swap(spare);
      // The entry's old batches and their build number are where unchanged subtrees take their
      // items from; a root not known before has none and is walked in full.
      Collector c{batches, known ? &entry.batches : nullptr, entry.build, NextBuild(), &room};
      VisitRoot(*root, c);
      // The old batches have given up their reusable items by now. After the swap they are the
      // ones emptied, and their lists go to the room.
      entry.batches.swap(batches);
      GiveBack(batches, room);
      spare.swap(batches);
      entry.build = c.build;
      entry.rootToScreen = root->rootToScreen();
      ++rebuilt_;
      rebuiltRoots_.push_back(root);
      changed = true;
    }
    // Sorting is read again for unchanged roots too, so a new layer or order needs a new sort but
    // no new walk.
    SetRootSorting(entry.batches.front(), *root);
    kept.push_back(std::move(entry));
  }
  built_.swap(kept);
  kept.clear();  // what no root kept goes now, as before
  kept_.swap(kept);

  GiveBack(world, room);
  AddWorldGroups(world, &room);
  // The order's and the placements' room is kept from frame to frame, taken
  // out while in use so that a refresh inside this one finds its own.
  static std::vector<Batch*> orderRoom;
  static std::vector<Placed> placedRoom;
  std::vector<Batch*> order;
  std::vector<Placed> placed;
  order.swap(orderRoom);
  placed.swap(placedRoom);
  order.clear();
  placed.clear();
  const auto giveBack = [&] {
    orderRoom.swap(order);
    placedRoom.swap(placed);
    itemRoom_.swap(room);
    batchRoom_.swap(spare);
    worldRoom_.swap(world);
  };
  // World groups are numbered first, so one that ties with a camera canvas in layer and order is
  // drawn behind it.
  for (Batch& b : world) order.push_back(&b);
  for (Built& b : built_)
    for (Batch& batch : b.batches) order.push_back(&batch);
  placed.reserve(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    Batch& b = *order[i];
    b.sequence = static_cast<int>(i);
    // What identifies a batch from frame to frame. World batches are made anew in reused storage,
    // so their address says nothing and the group stands in for it. A kept canvas batch stays at
    // its address, because moving its vector does not move the elements.
    const void* source = b.items.size() == 1 && b.items[0].worldGroup
                             ? static_cast<const void*>(b.items[0].worldGroup.get())
                             : static_cast<const void*>(&b);
    placed.push_back({source, b.group, b.layer, b.order});
  }
  // Same batches with the same sorting and no root rebuilt: the list of the last refresh still
  // holds. The room has to go back on this way out as well.
  if (!changed && placed == placed_) return giveBack();
  placed_.swap(placed);
  // Every batch has its own sequence, so the order is total and a plain sort
  // (which needs no buffer) gives what a stable one would.
  std::sort(order.begin(), order.end(), [](const Batch* a, const Batch* b) { return SortsBefore(*a, *b); });
  drawList_.clear();
  // Copied, not moved: the batches must keep their items as the source for the next build.
  for (const Batch* b : order) drawList_.insert(drawList_.end(), b->items.begin(), b->items.end());
  giveBack();
}

void UiSystem::Check(const std::vector<Canvas*>& roots, int width, int height) {
  std::vector<Placement> before;
  // Taken before the full build, which lays out the same live objects and overwrites the
  // placements to compare.
  for (Canvas* root : roots) CollectPlacements(*root->gameObject(), before);
  std::vector<DrawItem> full;
  const bool was = incremental();
  // Off during the build so that code asking incremental() takes the full path, then set back to
  // what it was.
  SetIncremental(false);
  Build(roots, width, height, full, true);
  SetIncremental(was);
  for (const Placement& p : before) {
    const Placement now = PlacementOf(*p.rt);
    if (!(now == p)) CheckFailed(p.rt->gameObject(), "its layout is not the one a full rebuild makes");
  }
  // The common part is compared first, so the message names the first item that differs; a bare
  // difference in length is reported after that.
  const size_t n = std::min(full.size(), drawList_.size());
  for (size_t i = 0; i < n; ++i)
    if (const char* what = Difference(drawList_[i], full[i]))
      CheckFailed(ObjectOf(full[i]), std::string("draw item ") + std::to_string(i) + " differs in its " + what +
                                         " (kept: \"" + PathOf(ObjectOf(drawList_[i])) + "\")");
  if (full.size() != drawList_.size())
    CheckFailed(n < full.size() ? ObjectOf(full[n]) : ObjectOf(drawList_[n]),
                "the draw list has " + std::to_string(drawList_.size()) + " items where a full rebuild has " +
                    std::to_string(full.size()));
}

// Hits from the front to the back, so the first is the topmost. It reads the list as it stands;
// callers outside input handling go through EnsureFresh.
std::vector<RaycastResult> UiSystem::Raycast(Vec2 p) const {
  std::vector<RaycastResult> hits;
  for (size_t i = drawList_.size(); i-- > 0;) {
    const DrawItem& item = drawList_[i];
    Graphic* g = item.graphic.get();
    if (!g || !g->isActiveAndEnabled() || !g->raycastTarget || !item.blocksRaycasts || !item.hasRaycaster) continue;
    // The clip is in screen space and takes the point as it is, while the rectangle and HitTest
    // need it in the graphic's own space. A graphic scaled to zero gets a point far away from
    // Inverse and is missed.
    if (item.clipped && !item.clip.Contains(p)) continue;
    const Vec2 local = item.toScreen.Inverse() * p;
    if (!item.rect.Contains(local) || !g->HitTest(local)) continue;
    Canvas* canvas = item.canvas.get();
    const engine::GameObject* stop = item.sortCanvas ? item.sortCanvas->gameObject() : nullptr;
    const engine::Camera* camera = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
    bool valid = true;
    // Every live filter from the graphic up to the canvas it sorts with may refuse the point. The
    // stop test comes after the filters, so that canvas object's own filters count too.
    for (const engine::GameObject* o = g->gameObject(); o && valid; o = o->parent()) {
      if (const RectTransform* rt = RectTransform::Of(*o)) {
        const auto& parts = rt->parts();
        for (size_t k = 0; k < parts.filters.size() && valid; ++k)
          if (Live(parts.filterComponents[k]) && !parts.filters[k]->IsRaycastLocationValid(p, camera)) valid = false;
      }
      if (o == stop) break;
    }
    if (!valid) continue;
    hits.push_back({g->gameObject(), g, canvas, p, static_cast<int>(i)});
  }
  return hits;
}

std::vector<RaycastResult> UiSystem::RaycastAll(Vec2 screenPoint) {
  EnsureFresh();
  return Raycast(screenPoint);
}

bool UiSystem::IsPointOverUI(Vec2 screenPoint) { return !RaycastAll(screenPoint).empty(); }

// A negative id asks about all touches. With no touch this frame the answer is false.
bool UiSystem::IsPointerOverUI(int pointerId) {
  const engine::Input& input = engine_.input();
  EnsureFresh();
  for (const engine::Touch& t : input.touches())
    if ((pointerId < 0 || t.fingerId == pointerId) && !Raycast(t.position).empty()) return true;
  return false;
}

void UiSystem::SetSelected(engine::GameObject* object) {
  if (selected_.get() == object) return;
  engine::GameObject* old = selected_.get();
  // Set before the handlers run, so a handler that asks for the selection sees the new one, and
  // selecting the same object again from inside does nothing.
  selected_ = object;
  Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

// The event data holds plain pointers while the pointer holds references. Copying them again
// before each handler keeps an object destroyed by an earlier handler from being passed on.
void UiSystem::Pointer::Sync() {
  data.pointerPress = press.get();
  data.rawPointerPress = rawPress.get();
  data.pointerClick = click.get();
  data.pointerDrag = drag.get();
}

void UiSystem::Press(Pointer& p, Vec2 position) {
  PointerEventData& d = p.data;
  const auto hits = Raycast(position);
  engine::GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
  d.position = d.pressPosition = position;
  d.delta = {};
  d.eligibleForClick = true;
  d.dragging = false;
  d.pointerCurrentRaycast = d.pointerPressRaycast = hits.empty() ? RaycastResult{} : hits.front();
  // Pressing anywhere else ends the current selection.
  if (GetEventHandler<ISelectHandler>(hit) != selected_.get()) SetSelected(nullptr);
  p.rawPress = hit;
  p.enter = nullptr;
  Enter(p, hit);
  // Click and drag targets are settled before the down handlers run, so what those do to the
  // hierarchy does not redirect the press.
  p.click = GetEventHandler<IPointerClickHandler>(hit);
  p.drag = GetEventHandler<IDragHandler>(hit);
  p.Sync();
  engine::GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) {
    p.Sync();
    h.OnPointerDown(d);
  });
  // Without a down handler, the object that would be clicked counts as pressed, so it still gets
  // its up event.
  if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
  p.press = pressed;
  p.Sync();
  d.clickTime = engine_.time().unscaledTime;
  if (engine::GameObject* drag = p.drag.get())
    Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) {
      p.Sync();
      h.OnInitializePotentialDrag(d);
    });
}

void UiSystem::Exit(Pointer& p, engine::GameObject* now) {
  if (now == p.exit.get()) return;
  engine::GameObject* left = p.exit.get();
  // Recorded before the handler runs. Exit is tracked apart from enter, because the two handlers
  // may sit on different objects.
  p.exit = now;
  Execute<IPointerExitHandler>(left, [&](IPointerExitHandler& h) {
    p.Sync();
    h.OnPointerExit(p.data);
  });
}

void UiSystem::Enter(Pointer& p, engine::GameObject* hit) {
  // Leaving is told before entering. Moving between two children of one button finds the same
  // target for both, so neither event is sent.
  Exit(p, GetEventHandler<IPointerExitHandler>(hit));
  engine::GameObject* target = GetEventHandler<IPointerEnterHandler>(hit);
  if (target == p.enter.get()) return;
  p.enter = target;
  Execute<IPointerEnterHandler>(target, [&](IPointerEnterHandler& h) {
    p.Sync();
    h.OnPointerEnter(p.data);
  });
}

void UiSystem::Move(Pointer& p, Vec2 position) {
  PointerEventData& d = p.data;
  d.delta = position - d.position;
  d.position = position;
  p.Sync();
  {
    const auto hits = Raycast(position);
    Enter(p, hits.empty() ? nullptr : hits.front().gameObject);
  }
  // Read after the enter and exit handlers, so a drag target they destroyed comes out as null.
  engine::GameObject* drag = p.drag.get();
  if (!drag) return;
  // Measured from where the press began, not from the last position, so slow moves add up. With a
  // threshold of 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and begins the
  // drag.
  if (!d.dragging && (!d.useDragThreshold || (position - d.pressPosition).Length() >= dragThreshold)) {
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) {
      p.Sync();
      h.OnBeginDrag(d);
    });
    // Set after the begin handlers, which still see dragging as false; the same move then goes on
    // to the drag handlers too.
    d.dragging = true;
  }
  if (!d.dragging) return;
  // A drag takes over the press: no click at its end.
  if (engine::GameObject* pressed = p.press.get(); pressed && pressed != drag) {
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) {
      p.Sync();
      h.OnPointerUp(d);
    });
    p.press = nullptr;
    p.rawPress = nullptr;
  }
  // Applies when the pressed object is also the dragged one, whose press is kept: it gets its up
  // event at release but no click.
  d.eligibleForClick = false;
  p.Sync();
  Execute<IDragHandler>(drag, [&](IDragHandler& h) {
    p.Sync();
    h.OnDrag(d);
  });
}

void UiSystem::Release(Pointer& p, Vec2 position, bool click) {
  PointerEventData& d = p.data;
  d.delta = position - d.position;
  d.position = position;
  const auto hits = Raycast(position);
  engine::GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
  d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  p.Sync();
  // Handlers hear up first, then click, then the end of the drag, then exit. The targets are
  // cleared after the first three, which still need them.
  Execute<IPointerUpHandler>(p.press.get(), [&](IPointerUpHandler& h) {
    p.Sync();
    h.OnPointerUp(d);
  });
  engine::GameObject* clickHere = GetEventHandler<IPointerClickHandler>(hit);
  // A click needs press and release over the same click handler. The test of p.click rules out two
  // nulls matching when both were over nothing.
  if (click && d.eligibleForClick && p.click && p.click.get() == clickHere) {
    ++d.clickCount;
    Execute<IPointerClickHandler>(clickHere, [&](IPointerClickHandler& h) {
      p.Sync();
      h.OnPointerClick(d);
    });
  }
  if (d.dragging)
    Execute<IEndDragHandler>(p.drag.get(), [&](IEndDragHandler& h) {
      p.Sync();
      h.OnEndDrag(d);
    });
  d.dragging = false;
  p.press = p.rawPress = p.click = p.drag = nullptr;
  p.Sync();
  // A lifted finger is over nothing.
  Exit(p, nullptr);
}

void UiSystem::OnInput(engine::Engine& engine) {
  Refresh();
  const engine::Input& input = engine.input();
  for (const engine::Touch& t : input.touches()) {
    auto it = pointers_.find(t.fingerId);
    switch (t.phase) {
      case engine::TouchPhase::Began: {
        Pointer& p = pointers_[t.fingerId];
        // Starts from a blank pointer, so no click, drag or hover state of an earlier touch with
        // this id carries over.
        p = Pointer{};
        p.data.pointerId = t.fingerId;
        Press(p, t.position);
        break;
      }
      case engine::TouchPhase::Moved:
        if (it != pointers_.end()) Move(it->second, t.position);
        break;
      case engine::TouchPhase::Stationary: break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        if (it != pointers_.end()) {
          // A touch may end somewhere it was not reported before; the extra move lets a drag reach
          // the final position before it ends.
          if (it->second.data.position != t.position) Move(it->second, t.position);
          Release(it->second, t.position, t.phase == engine::TouchPhase::Ended);
          pointers_.erase(it);
        }
        break;
    }
  }
  // Pointers whose finger is gone without an end (a lost touch).
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    const bool present = std::any_of(input.touches().begin(), input.touches().end(),
                                     [&](const engine::Touch& t) { return t.fingerId == it->first; });
    if (present) {
      ++it;
    } else {
      // Released where it was last seen and without a click, so the pressed and dragged objects
      // still hear that it is over.
      Release(it->second, it->second.data.position, false);
      it = pointers_.erase(it);
    }
  }
  touch_.Process(input, engine.time().unscaledDeltaTime);
  Navigate(input);
}

void UiSystem::Navigate(const engine::Input& input) {
  const bool up = input.GetKeyDown(engine::KeyCode::UpArrow);
  const bool down = input.GetKeyDown(engine::KeyCode::DownArrow);
  engine::GameObject* current = selected_.get();
  // With nothing selected, or the selection inactive, the arrows do nothing: there is no object to
  // start from.
  if ((!up && !down) || !current || !current->activeInHierarchy()) return;
  const Selectable* from = current->GetComponent<Selectable>();
  // A field being typed in keeps the arrows for its caret.
  if (!from || (dynamic_cast<const InputField*>(from) && static_cast<const InputField*>(from)->isFocused())) return;
  // Up wins if both keys go down in one frame. With no neighbour on that side the selection stays.
  if (Selectable* to = up ? from->FindSelectableOnUp() : from->FindSelectableOnDown()) SetSelected(to->gameObject());
}

// Draws in list order, later items over earlier ones. A world group draws its object's whole tree
// at its place in the order.
void UiSystem::Draw(engine::Graphics& graphics, const std::vector<DrawItem>& items) {
  for (const DrawItem& item : items) {
    if (engine::SortingGroup* group = item.worldGroup.get()) {
      graphics.DrawWorldTree(*group->gameObject());
      continue;
    }
    const Graphic* g = item.graphic.get();
    if (!g || !item.drawn || item.alpha <= 0) continue;
    const DrawContext context{graphics, item.toScreen, item.alpha, item.gradient.get()};
    if (item.clipped) graphics.PushClip(item.clip);
    g->Draw(context);
    if (item.clipped) graphics.PopClip();
  }
}

void UiSystem::OnRender(engine::Graphics& graphics) {
  // Refreshed again, since the UI may have changed after input was handled in this frame.
  Refresh();
  Draw(graphics, drawList_);
}

void UiSystem::OnRenderTree(engine::Graphics& graphics, engine::GameObject& root) {
  std::vector<Canvas*> roots;
  for (Canvas* c : root.GetComponentsInChildren<Canvas>())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  if (roots.empty()) return;
  std::vector<DrawItem> items;
  Build(roots, graphics.width(), graphics.height(), items);
  Draw(graphics, items);
}

bool TouchInput::PointOverGui(Vec2 screenPoint) const { return ui_.IsPointOverUI(screenPoint); }

void TouchInput::Process(const engine::Input& input, float unscaledDelta) {
  // A lifted finger stays in the list, marked up, until the next call, so it can still be read
  // from fingers() in the frame it lifts.
  std::erase_if(fingers_, [](const Finger& f) { return f.up; });
  for (const engine::Touch& t : input.touches()) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.index == t.fingerId; });
    // A finger first seen in a later phase is treated as touching down now, so update and up
    // events follow a down.
    if (t.phase == engine::TouchPhase::Began || it == fingers_.end()) {
      if (it != fingers_.end()) fingers_.erase(it);
      Finger f;
      f.index = t.fingerId;
      f.screenPosition = f.lastScreenPosition = f.startScreenPosition = t.position;
      f.down = true;
      f.startedOverGui = f.isOverGui = PointOverGui(t.position);
      fingers_.push_back(f);
      continue;
    }
    // The old position is saved before it is overwritten: from (10, 0) to (14, 0), screenDelta()
    // gives (4, 0).
    it->lastScreenPosition = it->screenPosition;
    it->screenPosition = t.position;
    it->age += unscaledDelta;
    it->down = false;
    it->up = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
    it->isOverGui = PointOverGui(t.position);
  }
  std::erase_if(fingers_, [&](const Finger& f) {
    return std::none_of(input.touches().begin(), input.touches().end(),
                        [&](const engine::Touch& t) { return t.fingerId == f.index; });
  });
  // Listeners may add or remove listeners, not fingers: copies keep it so.
  const std::vector<Finger> now = fingers_;
  // Guards one call at a time, so a listener that throws for one finger does not keep the events
  // of the others from going out.
  auto guarded = [](auto&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("A finger event listener failed: ") + e.what());
    }
  };
  for (const Finger& f : now)
    if (f.down) guarded([&] { onFingerDown.Invoke(f); });
  for (const Finger& f : now)
    if (!f.up) guarded([&] { onFingerUpdate.Invoke(f); });
  for (const Finger& f : now)
    if (f.up) guarded([&] { onFingerUp.Invoke(f); });
  // The pointers lead into the copy above and are good during the call alone; a listener that
  // wants a finger later must copy it.
  std::vector<const Finger*> set;
  for (const Finger& f : now)
    if (!f.up) set.push_back(&f);
  if (!set.empty()) guarded([&] { onGesture.Invoke(set); });
}

}  // namespace ui
