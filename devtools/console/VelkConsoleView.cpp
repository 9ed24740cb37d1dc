/*
 * Builds and runs the console's screen. InstallHooks gives the console functions that create the
 * trigger, toggle the screen and destroy both, all working on one shared Screen record. Input
 * field events and a caret check in LateUpdate lead to OnCaretPositionChanged, which asks the
 * console for suggestions and places the list. Submitted lines go to the console's Execute, and
 * log changes come back through a dirty flag that ShowText clears. Initialize must run before
 * Show, since it sets the console and connects the listeners.
 */
#include "devtools/console/VelkConsoleView.h"

#include <algorithm>

#include "devtools/console/AutoCompleteLayoutView.h"
#include "devtools/console/ConsoleStatement.h"
#include "devtools/console/QuickAccessMenuView.h"
#include "devtools/console/VelkConsole.h"
#include "devtools/console/VelkConsoleLogger.h"
#include "devtools/console/VelkConsoleTrigger.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

// The screen side of the one console.
struct Screen {
  engine::Ref<engine::GameObject> trigger;
  engine::Ref<VelkConsoleView> view;
  // Checked together with `view`: the toggle builds a new screen if either is unset.
  bool created = false;
};

Screen& TheScreen() {
  static Screen screen;
  return screen;
}

// The last `count` lines of a text whose lines each end in a line feed.
std::string_view LastLines(const std::string& text, size_t count) {
  // Walks back from the end and skips the final line feed, which closes the last line and starts
  // none. For "a\nb\n" and count 1, the line feed at 1 is the first counted, so the result is
  // "b\n". The view points into `text` and must not outlive it or a change to it.
  size_t found = 0;
  for (size_t i = text.size(); i-- > 0;) {
    if (text[i] != '\n' || i + 1 == text.size()) continue;
    if (++found == count) return std::string_view(text).substr(i + 1);
  }
  // Fewer lines than asked for, so the whole text is the answer.
  return text;
}

}  // namespace

void VelkConsoleView::InstallHooks() {
  VelkConsole::ViewHooks& hooks = VelkConsole::Hooks();
  hooks.createTrigger = [](VelkConsole& console) {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* made = engine.resources().Instantiate(kTriggerTemplate);
    // Without a trigger template the console gets no button or key, but the toggle hook still
    // works.
    if (!made) return;
    engine.scenes().DontDestroyOnLoad(made);
    TheScreen().trigger = made;
    if (auto* trigger = made->GetComponentInChildren<VelkConsoleTrigger>(true)) trigger->console = &console;
  };
  hooks.toggle = [](VelkConsole& console) {
    Screen& screen = TheScreen();
    if (!screen.created || !screen.view) {
      engine::GameObject* made = engine::Engine::Current().resources().Instantiate(kTemplate);
      VelkConsoleView* view = made ? made->GetComponentInChildren<VelkConsoleView>(true) : nullptr;
      // Nothing is stored on failure, so the next toggle tries again.
      if (!view) {
        Dbg::LogError("The console screen \"" + std::string(kTemplate) + "\" has no VelkConsoleView");
        return;
      }
      engine::Engine::Current().scenes().DontDestroyOnLoad(made);
      view->Initialize(&console);
      screen.view = view;
      screen.created = true;
    }
    VelkConsoleView* view = screen.view.get();
    if (view->IsActive())
      view->Hide();
    else
      view->Show();
  };
  // Back pointers are cleared before Destroy, so a trigger or view that still gets a callback
  // finds no console to call. Hide comes first for the view because it drops the log subscription.
  // With no current engine the objects are only detached.
  hooks.destroy = [](VelkConsole&) {
    Screen& screen = TheScreen();
    engine::Engine* engine = engine::Engine::HasCurrent() ? &engine::Engine::Current() : nullptr;
    if (engine::GameObject* trigger = screen.trigger.get()) {
      if (auto* t = trigger->GetComponentInChildren<VelkConsoleTrigger>(true)) t->console = nullptr;
      if (engine) engine->Destroy(trigger);
    }
    if (VelkConsoleView* view = screen.view.get()) {
      view->Hide();
      view->console = nullptr;
      if (engine) engine->Destroy(view->gameObject());
    }
    // Forgetting both references lets a later toggle build a fresh screen.
    screen = Screen{};
  };
}

const engine::FieldTable<VelkConsoleView>& VelkConsoleView::Fields() {
  using T = VelkConsoleView;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("rootRectTransform", &T::rootRectTransform)
                                                 .Field("inputField", &T::inputField)
                                                 .Field("content", &T::content)
                                                 .Field("autoCompleteLayout", &T::autoCompleteLayout)
                                                 .Field("autoCompletePointer", &T::autoCompletePointer)
                                                 .Field("quickAccessMenuView", &T::quickAccessMenuView)
                                                 .Field("rectTransform", &T::rectTransform)
                                                 .Method("ShowHistory", &T::ShowHistory)
                                                 .Method("Submit", &T::Submit)
                                                 .Method("ClearText", &T::ClearText)
                                                 .Method("Close", &T::Close)
                                                 .Method("OpenQuickAccess", &T::OpenQuickAccess);
  return table;
}

void VelkConsoleView::Initialize(VelkConsole* owner) {
  console = owner;
  if (QuickAccessMenuView* menu = quickAccessMenuView.get()) menu->Initialize(owner);
  Connect();
}

// Made inactive, the screen wakes only when first shown: it connects at once.
void VelkConsoleView::Connect() {
  // A second Initialize must not add the listeners again, or each submitted line would run twice.
  if (connected_) return;
  connected_ = true;
  // A reference set beforehand wins; the lookup only fills a gap.
  if (!rectTransform) rectTransform = gameObject()->GetComponent<ui::RectTransform>();
  if (ui::InputField* field = inputField.get()) {
    field->onSubmit.AddListener([this](std::string line) { OnSubmit(line); });
    field->onValueChanged.AddListener([this](std::string text) { OnInputFieldChanged(text); });
  }
  if (AutoCompleteLayoutView* list = autoCompleteLayout.get())
    list->OnElementSelected += {this, &VelkConsoleView::OnAutoCompleteElementSelected};
  if (QuickAccessMenuView* menu = quickAccessMenuView.get())
    menu->OnClosed += engine::Delegate<void(QuickAccessMenuView&)>::From(
        [this](QuickAccessMenuView&) { OnQuickAccessMenuViewClosed(); }, this);
}

void VelkConsoleView::OnDestroy() {
  // Still subscribed if destroyed while shown; after Hide there is nothing left to remove.
  if (subscribed_) VelkConsole::Logger().OnLogChanged -= {this, &VelkConsoleView::UpdateContent};
  subscribed_ = false;
  if (AutoCompleteLayoutView* list = autoCompleteLayout.get())
    list->OnElementSelected -= {this, &VelkConsoleView::OnAutoCompleteElementSelected};
  // The lambda here is a mere placeholder: the owner `this` is what ties the delegate to the one
  // added in Connect.
  if (QuickAccessMenuView* menu = quickAccessMenuView.get())
    menu->OnClosed -= engine::Delegate<void(QuickAccessMenuView&)>::From([](QuickAccessMenuView&) {}, this);
}

void VelkConsoleView::OnApplicationQuit() { gameObject()->engine().Destroy(gameObject()); }

// Looks at the whole hierarchy, so a view under an inactive parent counts as hidden and the next
// toggle shows it.
bool VelkConsoleView::IsActive() const { return gameObject()->activeInHierarchy(); }

void VelkConsoleView::Show() {
  // The flag keeps a repeated Show from subscribing twice.
  if (!subscribed_) VelkConsole::Logger().OnLogChanged += {this, &VelkConsoleView::UpdateContent};
  subscribed_ = true;
  gameObject()->SetActive(true);
  if (ui::InputField* field = inputField.get()) field->Select();
  // Lines logged while hidden raised no flag here, so the text is taken afresh on every Show.
  contentDirty_ = true;
  ShowText();
  StartHeight();
}

void VelkConsoleView::Hide() {
  // A hidden screen ignores log changes; the logger keeps the text meanwhile.
  if (subscribed_) VelkConsole::Logger().OnLogChanged -= {this, &VelkConsoleView::UpdateContent};
  subscribed_ = false;
  gameObject()->SetActive(false);
}

void VelkConsoleView::UpdateContent(const VelkConsoleLogger&, const std::string&) {
  // Many lines in a frame lay out once, at the end of it.
  contentDirty_ = true;
}

void VelkConsoleView::ShowText() {
  if (!contentDirty_) return;
  contentDirty_ = false;
  ui::Text* text = content.get();
  if (!text) return;
  const std::string_view shown = LastLines(VelkConsole::Logger().Content(), kShownLines);
  // Setting an equal text is skipped, which spares a new layout.
  if (text->text() != shown) text->SetText(std::string(shown));
  ++contentUpdates_;
}

void VelkConsoleView::StartHeight() {
  ui::RectTransform* panel = rootRectTransform.get();
  ui::RectTransform* own = rectTransform.get();
  if (!panel || !own) return;
  // A screen made this frame has not been placed yet.
  if (auto* canvas = gameObject()->GetComponent<ui::Canvas>(); canvas && canvas->isRootCanvas()) {
    const engine::Application& app = gameObject()->engine().application();
    canvas->Place(app.screenWidth, app.screenHeight);
  }
  // A negative size delta makes the panel shorter than its anchors span: an own height of 1000
  // gives -150.
  panel->SetSizeDelta({panel->sizeDelta().x, -0.15f * own->rect().height});
  // The largest float lets the next measurement accept any height, and the zero frame count makes
  // the next LateUpdate measure at once.
  lastHeight = std::numeric_limits<float>::max();
  heightFrames_ = 0;
}

void VelkConsoleView::MeasureHeight() {
  ui::RectTransform* panel = rootRectTransform.get();
  ui::RectTransform* own = rectTransform.get();
  if (!panel || !own) return;
  const engine::Application& app = gameObject()->engine().application();
  const float visible = static_cast<float>(app.VisibleDisplayHeight());
  // Within one showing the panel only shrinks. If the visible height grows back, as when a
  // keyboard closes, the panel keeps its size until Show resets `lastHeight`.
  if (visible >= lastHeight) return;
  lastHeight = visible;
  const float screen = static_cast<float>(app.screenHeight);
  // The hidden share of the display is scaled to the view's own units. With a screen of 1000, 600
  // visible and an own height of 800, the delta is -(400 / 1000) * 800 = -320.
  panel->SetSizeDelta({panel->sizeDelta().x, -(screen - visible) / screen * own->rect().height});
}

bool VelkConsoleView::ListShown() const {
  const AutoCompleteLayoutView* list = autoCompleteLayout.get();
  return list && list->gameObject()->activeSelf();
}

int VelkConsoleView::Caret() const {
  const ui::InputField* field = inputField.get();
  return field ? field->caretPosition() : 0;
}

void VelkConsoleView::LateUpdate() {
  // Measures on frames 0, 10, 20 and so on after a Show, as the counter is tested before it grows.
  if (heightFrames_++ % kHeightFrames == 0) MeasureHeight();
  ui::InputField* field = inputField.get();
  AutoCompleteLayoutView* list = autoCompleteLayout.get();
  const engine::Input& input = gameObject()->engine().input();
  if (field && list && console) {
    if (field->isFocused()) {
      // On an empty line Up opens the history, but only when there is some and no list is open.
      if (input.GetKeyDown(engine::KeyCode::UpArrow) && field->text().empty() && !ListShown() &&
          !console->GetHistory().empty())
        list->SetElements(console->GetHistory(), GetCaretPosition());
      if (ListShown()) {
        // Up walks into the list; the caret stays where it was.
        if (input.GetKeyDown(engine::KeyCode::UpArrow)) field->SetCaretPosition(lastCaretPosition);
        // Focus moves on release, so the press that opens the history can be followed by its own
        // release, which steps to the first entry.
        if (input.GetKeyUp(engine::KeyCode::UpArrow)) list->FocusFirst();
      }
    }
    // Either key leads from the list back to the input line. The focus check keeps Backspace in
    // the field a plain edit.
    if ((input.GetKeyDown(engine::KeyCode::Escape) || input.GetKeyDown(engine::KeyCode::Backspace)) &&
        !field->isFocused() && list->IsFocused())
      field->Select();
    // Catches caret moves that change no text, such as the arrow keys. The starting value of -1
    // matches no real position, so the first pass always runs.
    if (Caret() != lastCaretPosition) {
      OnCaretPositionChanged();
      lastCaretPosition = Caret();
    }
  }
  // Comes last, so lines logged earlier in this update appear in the same frame.
  ShowText();
}

void VelkConsoleView::OnSubmit(const std::string& line) {
  // A submit in the frame where Escape goes down is dropped: the line is not run and stays in the
  // field.
  if (gameObject()->engine().input().GetKeyDown(engine::KeyCode::Escape)) return;
  // The line runs before the field is emptied, because Submit passes on the field's own text.
  if (console) console->Execute(line);
  // Selecting the field again lets the user type the next line without a click.
  if (ui::InputField* field = inputField.get()) {
    field->SetText("");
    field->Select();
  }
}

void VelkConsoleView::Submit() {
  if (ui::InputField* field = inputField.get()) OnSubmit(field->text());
}

void VelkConsoleView::ClearText() {
  if (ui::InputField* field = inputField.get()) {
    field->SetText("");
    field->Select();
  }
}

void VelkConsoleView::Close() { Hide(); }

void VelkConsoleView::ShowHistory() {
  AutoCompleteLayoutView* list = autoCompleteLayout.get();
  if (!list || !console) return;
  // Acts as a switch: an open list is closed, whether it holds history or suggestions. An empty
  // history opens nothing.
  if (ListShown())
    list->ClearElements();
  else if (!console->GetHistory().empty())
    list->SetElements(console->GetHistory(), GetCaretPosition());
}

void VelkConsoleView::OpenQuickAccess() {
  // The main panel stays hidden until the menu reports that it closed, which brings it back
  // through OnQuickAccessMenuViewClosed.
  if (ui::RectTransform* panel = rootRectTransform.get()) panel->gameObject()->SetActive(false);
  if (QuickAccessMenuView* menu = quickAccessMenuView.get()) menu->Show();
}

void VelkConsoleView::OnQuickAccessMenuViewClosed() {
  if (ui::RectTransform* panel = rootRectTransform.get()) panel->gameObject()->SetActive(true);
}

// Text can change while the caret stays put, as when deleting forward, which the caret check in
// LateUpdate would miss.
void VelkConsoleView::OnInputFieldChanged(const std::string&) { OnCaretPositionChanged(); }

// Moves the pointer to the start of the token at the caret and returns the pointer's world
// position. The list thus stays in place while a word is being typed. Without a field or pointer
// the result is zero.
ui::Vec2 VelkConsoleView::GetCaretPosition() {
  ui::InputField* field = inputField.get();
  ui::RectTransform* pointer = autoCompletePointer.get();
  if (!field || !pointer) return {};
  const std::string& text = field->text();
  const velk::Statement statement(text, true);
  // The caret sits behind the character just typed, so with the caret at 7 the token is looked up
  // at 6.
  const velk::Token* token = statement.GetTokenAt(Caret() - 1);
  // Without a token the end of the text is used.
  const size_t index = token ? static_cast<size_t>(token->StartIndex) : text.size();
  ui::Vec2 at{};
  if (ui::Text* label = field->textComponent.get()) {
    // The character positions must belong to the current text, so the mesh is rebuilt before they
    // are read. An index past the last character leaves the position at zero.
    label->ForceMeshUpdate();
    const std::vector<ui::TextCharacter>& characters = label->characters();
    if (index < characters.size()) at = characters[index].position;
    // The pointer sits where the label's own coordinates start.
    if (auto* labelRect = label->gameObject()->GetComponent<ui::RectTransform>()) {
      pointer->SetAnchorMin(labelRect->pivot());
      pointer->SetAnchorMax(labelRect->pivot());
    }
  }
  pointer->SetAnchoredPosition(at);
  // The pointer serves as the converter: placed in label coordinates, it is read back in world
  // ones.
  const engine::Vec3 world = pointer->gameObject()->position();
  return {world.x, world.y};
}

void VelkConsoleView::OnCaretPositionChanged() {
  ui::InputField* field = inputField.get();
  AutoCompleteLayoutView* list = autoCompleteLayout.get();
  if (!field || !list || !console) return;
  const ui::Vec2 at = GetCaretPosition();
  const std::string& text = field->text();
  const velk::Statement statement(text, true);
  // An empty line gets no suggestions, and this also closes a list left from the previous text.
  if (text.empty() || statement.Length() == 0) {
    list->ClearElements();
    return;
  }
  const velk::Token* token = statement.GetTokenAt(Caret() - 1);
  const std::string typed = token->Text();
  std::optional<std::vector<std::string>> suggestions;
  // Token 0 is the command name. Later tokens are its parameters, counted from 0, so token 2 asks
  // for parameter 1.
  if (token->TokenIndex == 0)
    suggestions = console->GetCommands(typed);
  else
    suggestions = console->GetParameterAutoComplete(statement.Instruction(), token->TokenIndex - 1, typed);
  // Nothing to offer, or the one offer is what is typed.
  if (!suggestions || suggestions->empty() || (suggestions->size() == 1 && suggestions->front() == typed)) {
    list->ClearElements();
    return;
  }
  list->SetElements(*suggestions, at);
}

void VelkConsoleView::OnAutoCompleteElementSelected(AutoCompleteLayoutView&, const std::string& chosen) {
  ui::InputField* field = inputField.get();
  if (AutoCompleteLayoutView* list = autoCompleteLayout.get()) list->ClearElements();
  if (!field) return;
  velk::Statement statement(field->text(), true);
  std::string text = chosen;
  // Only the token at the caret is replaced, so the rest of the line survives. On an empty line,
  // as when choosing from the history, the choice becomes the whole line.
  if (statement.Length() > 0) {
    statement.ReplaceToken(statement.GetTokenAt(Caret() - 1)->TokenIndex, chosen);
    text = statement.Text();
  }
  field->SetText(text);
  field->Select();
  // The caret goes to the end so that typing continues after the line.
  field->MoveTextEnd();
}
