/*
 * Turns corner taps and a key press into calls of the console's Toggle. Start reads the settings
 * and places the button, OnClicked counts taps, and Update watches the key and lets the tap count
 * expire. The console pointer may be null, and then both inputs do nothing.
 */
#include "devtools/console/VelkConsoleTrigger.h"

#include "devtools/console/VelkConsole.h"
#include "devtools/console/VelkConsoleSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

const engine::FieldTable<VelkConsoleTrigger>& VelkConsoleTrigger::Fields() {
  using T = VelkConsoleTrigger;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("button", &T::button)
                                                 .Field("tripleTapTime", &T::tripleTapTime)
                                                 .Field("timer", &T::timer)
                                                 .Field("tapCount", &T::tapCount)
                                                 .Method("OnClicked", &T::OnClicked);
  return table;
}

void VelkConsoleTrigger::Start() {
  gameObject()->engine().scenes().DontDestroyOnLoad(gameObject()->root());
  toggleKey_ = engine::KeyCodeFromName(VelkConsoleSettings::Instance().ToggleKey());
  ui::Button* tap = button.get();
  // The key is already resolved here, so a trigger without a button can still use it.
  if (!tap) return;
  tap->onClick.AddListener([this] { OnClicked(); });
  const TriggerPosition position = VelkConsoleSettings::Instance().Position();
  if (position == TriggerPosition::None) {
    tap->gameObject()->SetActive(false);
    return;
  }
  // Top left unless changed below; x = 1 is the right edge and y = 1 the top.
  ui::Vec2 corner{0, 1};
  if (position == TriggerPosition::TopRight) corner = {1, 1};
  if (position == TriggerPosition::BottomRight) corner = {1, 0};
  if (position == TriggerPosition::BottomLeft) corner = {0, 0};
  if (ui::RectTransform* rect = tap->gameObject()->GetComponent<ui::RectTransform>()) {
    // With both anchors and the pivot on the same corner, a zero offset sets the button flush
    // against it at any screen size.
    rect->SetAnchorMin(corner);
    rect->SetAnchorMax(corner);
    rect->SetPivot(corner);
    rect->SetAnchoredPosition({0, 0});
  }
}

void VelkConsoleTrigger::OnClicked() {
  ++tapCount;
  // Each tap restarts the window. With 0.5 seconds, taps at 0, 0.4 and 0.8 open the console,
  // though the third comes 0.8 after the first.
  timer = tripleTapTime;
  if (tapCount > 2) {
    if (console) console->Toggle();
    timer = 0;
    tapCount = 0;
  }
}

void VelkConsoleTrigger::Update() {
  engine::Engine& engine = gameObject()->engine();
  if (toggleKey_ && engine.input().GetKeyDown(*toggleKey_) && console) console->Toggle();
  if (timer > 0) {
    // Real time: a paused game still closes the tap window.
    timer -= engine.time().unscaledDeltaTime;
    if (timer <= 0) {
      timer = 0;
      // The window ran out, so the next tap counts as the first again.
      tapCount = 0;
    }
  }
}
