#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/engine/EngineExtension.h"
#include "platform/engine/Object.h"
#include "platform/engine/SortingGroup.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UiMath.h"

namespace engine {
class Engine;
class GameObject;
class Graphics;
class Input;
}  // namespace engine

namespace ui {

class Canvas;
class EventSystem;
class Gradient;
class Graphic;

// One graphic in the draw order, as the last refresh found it.
struct DrawItem {
  engine::Ref<Graphic> graphic;
  engine::Ref<Canvas> canvas;      // the nearest canvas
  engine::Ref<Canvas> sortCanvas;  // the canvas that decides its sorting
  Affine toScreen;
  Rect rect;  // the element's own rectangle, local
  float alpha = 1;
  bool blocksRaycasts = true;
  bool hasRaycaster = false;  // its nearest canvas takes pointers
  bool drawn = true;          // false for a mask's hidden graphic
  bool clipped = false;
  Rect clip;                       // screen pixels, when clipped
  engine::Ref<Gradient> gradient;  // on the graphic's object, if any
  // Instead of a graphic: a world subtree drawn in this place.
  engine::Ref<engine::SortingGroup> worldGroup;
};

// Graphics drawn together in one place among the canvases: a root canvas's,
// a nested canvas's that sorts itself, or a world sorting group's.
struct Batch {
  int group = 0;  // camera canvases first, then overlays
  int layer = 0;
  int order = 0;
  int sequence = 0;
  const Canvas* sortCanvas = nullptr;
  std::vector<DrawItem> items;
};

// The UI of one engine: its canvases, their layout, draw order and hit
// tests, and the routing of pointers to elements. Made when the first canvas
// is enabled; the engine drives it each frame after input and after drawing
// the world.
class UiSystem final : public engine::EngineExtension {
 public:
  explicit UiSystem(engine::Engine& engine);
  ~UiSystem() override;
  static UiSystem& Of(engine::Engine& engine);

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);
  void Register(EventSystem* eventSystem);
  void Unregister(EventSystem* eventSystem);
  // The enabled event systems, first enabled first.
  std::vector<EventSystem*> eventSystems() const;

  // Places every root canvas for the screen, lays it out, and rebuilds the
  // draw order. The engine runs it after input and before drawing; queries
  // run it when it has not run yet in the frame.
  void Refresh();
  const std::vector<DrawItem>& drawList() const { return drawList_; }

  // Whether the screen's refresh keeps what it laid out and collected while
  // nothing below changed (the default, unless the environment sets
  // ISLES_UI_FULL_REBUILD); off, each refresh builds everything anew.
  static bool incremental();
  static void SetIncremental(bool on);
  // With the check on (ISLES_UI_CHECK set, as in tests), each refresh is
  // followed by a full rebuild; a layout or draw order of its own that
  // differs is logged with the element's path and stops the program.
  static bool checking();
  static void SetChecking(bool on);
  // How many root canvases the last refresh built again, and which.
  int rebuiltCanvases() const { return rebuilt_; }
  const std::vector<const Canvas*>& rebuiltRoots() const { return rebuiltRoots_; }
  // Counts the canvas builds of every screen in the process. Only a build
  // clears the change marks of what it visited, so a root still unmarked
  // with the count unmoved has had nothing below it change.
  static uint64_t buildCount();

  // Every element that takes pointers under a screen point, nearest first,
  // as the frame's last refresh placed them.
  std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
  bool IsPointOverUI(Vec2 screenPoint);
  // Whether a finger (or, with -1, any finger or the mouse) is over the UI.
  bool IsPointerOverUI(int pointerId = -1);

  engine::GameObject* selected() const { return selected_.get(); }
  void SetSelected(engine::GameObject* object);

  TouchInput& touch() { return touch_; }
  // Pixels a pointer moves before a press turns into a drag.
  float dragThreshold = 10;

  void OnInput(engine::Engine& engine) override;
  void OnRender(engine::Graphics& graphics) override;
  void OnRenderTree(engine::Graphics& graphics, engine::GameObject& root) override;
  bool SortsWorldGroups() const override { return true; }

 private:
  struct Pointer {
    PointerEventData data;
    engine::Ref<engine::GameObject> press, rawPress, click, drag, enter, exit;
    void Sync();  // the references into the event data
  };
  std::vector<RaycastResult> Raycast(Vec2 screenPoint) const;
  void EnsureFresh();
  uint64_t NextBuild();
  // With `worldGroups`, the world's sorting groups sort among the camera
  // canvases (the screen's pass; an off-screen tree has no world).
  void Build(const std::vector<Canvas*>& roots, int width, int height, std::vector<DrawItem>& out,
             bool worldGroups = false);
  // The screen's build that keeps each root canvas's batches and builds a
  // canvas again only when something under it changed.
  void BuildChanged(const std::vector<Canvas*>& roots, int width, int height);
  // The check: a full rebuild, compared with the list and layout now.
  void Check(const std::vector<Canvas*>& roots, int width, int height);
  void Draw(engine::Graphics& graphics, const std::vector<DrawItem>& items);
  void Press(Pointer& p, Vec2 position);
  // Tells the handler under the pointer when it is not the one last told,
  // and the one it left.
  void Enter(Pointer& p, engine::GameObject* hit);
  void Exit(Pointer& p, engine::GameObject* now);
  void Move(Pointer& p, Vec2 position);
  void Release(Pointer& p, Vec2 position, bool click);
  // The arrow keys move the selection between Selectables.
  void Navigate(const engine::Input& input);

  engine::Engine& engine_;
  std::vector<engine::Ref<Canvas>> canvases_;
  std::vector<engine::Ref<EventSystem>> eventSystems_;
  std::vector<DrawItem> drawList_;
  struct Built {
    engine::Ref<Canvas> canvas;
    Affine rootToScreen;
    uint64_t build = 0;
    std::vector<Batch> batches;  // the root's first
  };
  std::vector<Built> built_;
  // Room for the next refresh's roots and entries, kept to spare allocations.
  std::vector<Canvas*> roots_;
  std::vector<Built> kept_;
  std::vector<Batch> batchRoom_;
  std::vector<Batch> worldRoom_;
  std::vector<std::vector<DrawItem>> itemRoom_;
  // The order of the last list: every batch's sorting and source.
  struct Placed {
    const void* source;
    int group, layer, order;
    bool operator==(const Placed&) const = default;
  };
  std::vector<Placed> placed_;
  uint64_t builds_ = 0;
  int rebuilt_ = 0;
  std::vector<const Canvas*> rebuiltRoots_;
  int64_t refreshedFrame_ = -1;
  std::map<int, Pointer> pointers_;
  engine::Ref<engine::GameObject> selected_;
  TouchInput touch_;
};

}  // namespace ui
