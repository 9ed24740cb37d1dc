#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"
#include "platform/ui/UiMath.h"

namespace ui {
class InputField;
class RectTransform;
class Text;
}  // namespace ui
class AutoCompleteLayoutView;
class QuickAccessMenuView;
class VelkConsole;
class VelkConsoleLogger;

// The console's screen: the console text above an input line, the history
// and suggestions over the caret, buttons, and the quick-access menu. The
// main panel starts 15% shorter than the screen and shrinks to what an
// on-screen keyboard leaves visible. It survives scene changes.
class VelkConsoleView final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(VelkConsoleView)
  static constexpr int kHeightFrames = 10;     // frames between two looks at the visible height
  static constexpr size_t kShownLines = 2000;  // of the console text, the newest

  engine::Ref<ui::RectTransform> rootRectTransform;
  engine::Ref<ui::InputField> inputField;
  engine::Ref<ui::Text> content;
  engine::Ref<AutoCompleteLayoutView> autoCompleteLayout;
  engine::Ref<ui::RectTransform> autoCompletePointer;
  engine::Ref<QuickAccessMenuView> quickAccessMenuView;
  int32_t lastCaretPosition = -1;
  VelkConsole* console = nullptr;
  engine::Ref<ui::RectTransform> rectTransform;
  float lastHeight = std::numeric_limits<float>::max();

  // The console fills the two hooks with these: the trigger made from its
  // template, and the screen made on the first toggle.
  static void InstallHooks();
  static constexpr const char* kTemplate = "DevTools/VelkConsole";
  static constexpr const char* kTriggerTemplate = "DevTools/VelkConsoleTrigger";

  void Initialize(VelkConsole* owner);
  bool IsActive() const;
  void Show();
  void Hide();

  void ShowHistory();
  void Submit();
  void ClearText();
  void Close();
  void OpenQuickAccess();

  void OnSubmit(const std::string& line);
  void OnInputFieldChanged(const std::string& text);
  void OnCaretPositionChanged();
  void OnAutoCompleteElementSelected(AutoCompleteLayoutView& sender, const std::string& text);
  void OnQuickAccessMenuViewClosed();
  void UpdateContent(const VelkConsoleLogger& sender, const std::string& text);
  ui::Vec2 GetCaretPosition();

  // What the content display last laid out: the newest text once a frame,
  // cut to its last lines.
  int64_t contentUpdates() const { return contentUpdates_; }

 protected:
  void LateUpdate() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  void Connect();
  void StartHeight();
  void MeasureHeight();
  void ShowText();
  bool ListShown() const;
  int Caret() const;

  bool connected_ = false;
  bool subscribed_ = false;
  bool contentDirty_ = false;
  int64_t contentUpdates_ = 0;
  int heightFrames_ = 0;
};
