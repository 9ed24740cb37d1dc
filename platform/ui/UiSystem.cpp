#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace ui {

namespace {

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
  return !handlers.empty();
}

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

struct Batch {
  int group = 0;  // camera canvases first, then overlays
  int layer = 0;
  int order = 0;
  int sequence = 0;
  std::vector<DrawItem> items;
};

struct VisitState {
  Affine m;
  float alpha = 1;
  bool blocks = true;
  bool raycaster = false;
  bool clipped = false;
  Rect clip;
  size_t batch = 0;
  Canvas* canvas = nullptr;
  Canvas* sortCanvas = nullptr;
};

void Visit(engine::GameObject& o, VisitState s, const Affine* rootMatrix, std::vector<Batch>& batches) {
  if (!o.activeInHierarchy()) return;
  RectTransform* rt = RectTransform::Of(o);
  if (rootMatrix) {
    s.m = *rootMatrix;
  } else {
    if (rt) rt->Apply();
    s.m = s.m * LocalOf(o);
  }
  if (rt) {
    const RectTransform::Parts& parts = rt->parts();
    if (const CanvasGroup* g = parts.group; g && g->isActiveAndEnabled()) {
      if (g->ignoreParentGroups) {
        s.alpha = g->alpha();
        s.blocks = g->blocksRaycasts;
      } else {
        s.alpha *= g->alpha();
        s.blocks = s.blocks && g->blocksRaycasts;
      }
    }
    if (Canvas* canvas = parts.canvas; canvas && canvas->isActiveAndEnabled()) {
      s.canvas = canvas;
      s.raycaster = parts.raycaster && HasRaycaster(o);
      if (!rootMatrix && canvas->overrideSorting) {
        Batch b;
        b.group = batches[s.batch].group;
        b.layer = SortingLayers::IndexOf(canvas->sortingLayerName);
        b.order = canvas->sortingOrder;
        b.sequence = static_cast<int>(batches.size());
        batches.push_back(std::move(b));
        s.batch = batches.size() - 1;
        s.sortCanvas = canvas;
      }
    }
    DrawItem* own = nullptr;
    for (Graphic* g : parts.graphics) {
      if (!g->isActiveAndEnabled()) continue;
      DrawItem item;
      item.graphic = g;
      item.canvas = s.canvas;
      item.sortCanvas = s.sortCanvas;
      item.toScreen = s.m;
      item.rect = rt->rect();
      item.alpha = s.alpha;
      item.blocksRaycasts = s.blocks;
      item.hasRaycaster = s.raycaster;
      item.clipped = s.clipped && g->maskable;
      item.clip = s.clip;
      item.gradient = parts.gradient && parts.gradient->isActiveAndEnabled() ? parts.gradient : nullptr;
      batches[s.batch].items.push_back(std::move(item));
      own = &batches[s.batch].items.back();
    }
    const Mask* mask = parts.mask && parts.mask->isActiveAndEnabled() ? parts.mask : nullptr;
    const bool rectMask = parts.rectMask && parts.rectMask->isActiveAndEnabled();
    if (mask || rectMask) {
      const Rect box = s.m.Bounds(rt->rect());
      s.clip = s.clipped ? Rect::Intersect(s.clip, box) : box;
      s.clipped = true;
      if (mask && !mask->showMaskGraphic && own) own->drawn = false;
    }
  }
  for (size_t i = 0; i < o.childCount(); ++i) Visit(*o.GetChild(i), s, nullptr, batches);
}

}  // namespace

UiSystem::UiSystem(engine::Engine& engine) : engine_(engine), touch_(*this) {}

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Of(engine::Engine& engine) { return engine.GetOrAddExtension<UiSystem>(); }

void UiSystem::Register(Canvas* canvas) {
  for (const auto& c : canvases_)
    if (c.get() == canvas) return;
  canvases_.emplace_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) {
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

void UiSystem::Refresh() {
  std::vector<Canvas*> roots;
  for (const auto& ref : canvases_) {
    Canvas* c = ref.get();
    if (c && c->isActiveAndEnabled() && !c->offscreen && c->isRootCanvas()) roots.push_back(c);
  }
  const engine::Application& app = engine_.application();
  Build(roots, app.screenWidth, app.screenHeight, drawList_, true);
  refreshedFrame_ = engine_.time().frameCount;
}

void UiSystem::EnsureFresh() {
  if (refreshedFrame_ != engine_.time().frameCount) Refresh();
}

void UiSystem::Build(const std::vector<Canvas*>& roots, int width, int height, std::vector<DrawItem>& out,
                     bool worldGroups) {
  std::vector<Batch> batches;
  if (worldGroups) {
    for (engine::SortingGroup* group : engine::SortingGroup::allGroups()) {
      if (!group->gameObject()->activeInHierarchy()) continue;
      Batch b;
      b.group = 0;  // in the world, among the camera canvases
      b.layer = SortingLayers::IndexOf(group->sortingLayerName);
      b.order = group->sortingOrder;
      b.sequence = static_cast<int>(batches.size());
      DrawItem item;
      item.worldGroup = group;
      item.blocksRaycasts = false;
      b.items.push_back(std::move(item));
      batches.push_back(std::move(b));
    }
  }
  for (size_t i = 0; i < roots.size(); ++i) {
    Canvas* root = roots[i];
    root->Place(width, height);
    if (RectTransform* rt = root->rectTransform()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
    Batch b;
    b.group = root->eventCamera() ? 0 : 1;
    b.layer = SortingLayers::IndexOf(root->sortingLayerName);
    b.order = root->sortingOrder;
    b.sequence = static_cast<int>(batches.size());
    batches.push_back(std::move(b));
    VisitState s;
    s.batch = batches.size() - 1;
    s.canvas = root;
    s.sortCanvas = root;
    const Affine m = root->rootToScreen();
    Visit(*root->gameObject(), s, &m, batches);
  }
  std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
  out.clear();
  for (Batch& b : batches)
    for (DrawItem& item : b.items) out.push_back(std::move(item));
}

std::vector<RaycastResult> UiSystem::Raycast(Vec2 p) const {
  std::vector<RaycastResult> hits;
  for (size_t i = drawList_.size(); i-- > 0;) {
    const DrawItem& item = drawList_[i];
    Graphic* g = item.graphic.get();
    if (!g || !g->isActiveAndEnabled() || !g->raycastTarget || !item.blocksRaycasts || !item.hasRaycaster) continue;
    if (item.clipped && !item.clip.Contains(p)) continue;
    const Vec2 local = item.toScreen.Inverse() * p;
    if (!item.rect.Contains(local) || !g->HitTest(local)) continue;
    Canvas* canvas = item.canvas.get();
    const engine::GameObject* stop = item.sortCanvas ? item.sortCanvas->gameObject() : nullptr;
    const engine::Camera* camera = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
    bool valid = true;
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
  selected_ = object;
  Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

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
  p.click = GetEventHandler<IPointerClickHandler>(hit);
  p.drag = GetEventHandler<IDragHandler>(hit);
  p.Sync();
  engine::GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) {
    p.Sync();
    h.OnPointerDown(d);
  });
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

void UiSystem::Enter(Pointer& p, engine::GameObject* hit) {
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
  engine::GameObject* drag = p.drag.get();
  if (!drag) return;
  if (!d.dragging && (!d.useDragThreshold || (position - d.pressPosition).Length() >= dragThreshold)) {
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) {
      p.Sync();
      h.OnBeginDrag(d);
    });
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
  Execute<IPointerUpHandler>(p.press.get(), [&](IPointerUpHandler& h) {
    p.Sync();
    h.OnPointerUp(d);
  });
  engine::GameObject* clickHere = GetEventHandler<IPointerClickHandler>(hit);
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
}

void UiSystem::OnInput(engine::Engine& engine) {
  Refresh();
  const engine::Input& input = engine.input();
  for (const engine::Touch& t : input.touches()) {
    auto it = pointers_.find(t.fingerId);
    switch (t.phase) {
      case engine::TouchPhase::Began: {
        Pointer& p = pointers_[t.fingerId];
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
      Release(it->second, it->second.data.position, false);
      it = pointers_.erase(it);
    }
  }
  touch_.Process(input, engine.time().unscaledDeltaTime);
}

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
  std::erase_if(fingers_, [](const Finger& f) { return f.up; });
  for (const engine::Touch& t : input.touches()) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.index == t.fingerId; });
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
  std::vector<const Finger*> set;
  for (const Finger& f : now)
    if (!f.up) set.push_back(&f);
  if (!set.empty()) guarded([&] { onGesture.Invoke(set); });
}

}  // namespace ui
