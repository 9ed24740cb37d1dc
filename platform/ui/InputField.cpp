/*
 * Edits one line of UTF-8 text from the keyboard and shows it through a text component. Assigned
 * text and typed text both end in Set, which filters, stores, redraws and, if asked, notifies.
 * Update works only while the field has focus: it splits the text into code points, applies the
 * frame's input at the caret and joins the result again. A click, a selection or a direct call
 * gives focus, and Show adds the blinking caret for as long as it lasts. The caret counts code
 * points, so it cannot index the string's bytes directly.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace ui {

namespace {

const engine::EnumInfo& ContentTypeNames() {
  static const engine::EnumInfo info{
      "ContentType",
      {{"Standard", 0}, {"IntegerNumber", 1}, {"DecimalNumber", 2}, {"Alphanumeric", 3}, {"Password", 4}}};
  return info;
}

// Counts the bytes that are not continuation bytes (10xxxxxx): an e with an acute accent is C3 A9
// and counts as one.
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// Splits UTF-8 text into code points, each kept as its bytes.
std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    size_t n = 1;
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte tells the length: 0xC3 takes two bytes, 0xE2 three. At the end of the string
    // substr returns what is left, so a cut sequence becomes a shorter last piece.
    if (c >= 0xF0)
      n = 4;
    else if (c >= 0xE0)
      n = 3;
    else if (c >= 0xC0)
      n = 2;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

std::string Join(const std::vector<std::string>& codePoints) {
  std::string out;
  for (const std::string& cp : codePoints) out += cp;
  return out;
}

}  // namespace

const engine::FieldTable<InputField>& InputField::Fields() {
  using T = InputField;
  // The text is a property with SetText as its setter, so a value written through the table is
  // filtered like one set from code.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(Selectable::Fields())
                                                 .Field("textComponent", &T::textComponent)
                                                 .Field("placeholder", &T::placeholder)
                                                 .Field("contentType", &T::contentType, &ContentTypeNames())
                                                 .Field("characterLimit", &T::characterLimit)
                                                 .Field("readOnly", &T::readOnly)
                                                 .Property("text", &T::text, &T::SetText)
                                                 .Property("isFocused", &T::isFocused)
                                                 .Event("onValueChanged", &T::onValueChanged)
                                                 .Event("onEndEdit", &T::onEndEdit)
                                                 .Event("onSubmit", &T::onSubmit)
                                                 .Method("SetText", &T::SetText)
                                                 .Method("ActivateInputField", &T::ActivateInputField)
                                                 .Method("DeactivateInputField", &T::DeactivateInputField);
  return table;
}

// Judges one character against the text it would join, wherever the caret is. A minus needs that
// text to be empty and a point needs it to hold no other point, so "1.2.3" set on a decimal field
// becomes "1.23".
bool InputField::Accepts(const std::string& current, char32_t c) const {
  switch (contentType) {
    case ContentType::Standard:
    // Control characters such as tab and line breaks are refused, which keeps the text on one
    // line.
    case ContentType::Password: return c >= 0x20 && c != 0x7F;
    case ContentType::IntegerNumber: return (c >= '0' && c <= '9') || (c == '-' && current.empty());
    case ContentType::DecimalNumber:
      return (c >= '0' && c <= '9') || (c == '-' && current.empty()) ||
             (c == '.' && current.find('.') == std::string::npos);
    case ContentType::Alphanumeric: return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  }
  return false;
}

void InputField::SetText(std::string text) { Set(std::move(text), true); }

void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

void InputField::Set(std::string text, bool notify) {
  // Text set from outside keeps only what could have been typed.
  std::string kept;
  for (const std::string& cp : Split(text)) {
    // The limit counts kept characters, not offered ones: an integer field with limit 3 turns
    // "a1b2c3d4" into "123".
    if (characterLimit > 0 && CodePoints(kept) >= static_cast<size_t>(characterLimit)) break;
    // This is the whole character only for a one-byte piece, so the checks below look at the size
    // first.
    const char32_t first = static_cast<unsigned char>(cp[0]);
    if (cp.size() == 1 && !Accepts(kept, first)) continue;
    if (cp.size() > 1 && contentType != ContentType::Standard && contentType != ContentType::Password) continue;
    kept += cp;
  }
  // Equal text raises no event, which also ends the recursion when a listener sets the same text
  // again.
  if (kept == text_) {
    Show();
    return;
  }
  text_ = std::move(kept);
  // Shorter text may leave the caret past its end, and Show reads the caret next.
  caret_ = std::min(caret_, static_cast<int>(CodePoints(text_)));
  Show();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || readOnly) return;
  // A fresh edit goes on at the end of the text.
  if (!focused_) {
    original_ = text_;
    caret_ = static_cast<int>(CodePoints(text_));
  }
  focused_ = true;
  Show();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a second call, from a listener or from OnDeselect, returns at
  // once and onEndEdit is raised once for the edit.
  focused_ = false;
  Show();
  onEndEdit.Invoke(text_);
}

void InputField::Select() {
  UiSystem::Of(gameObject()->engine()).SetSelected(gameObject());
  ActivateInputField();
}

void InputField::SetCaretPosition(int position) {
  caret_ = std::clamp(position, 0, static_cast<int>(CodePoints(text_)));
  Show();
}

void InputField::MoveTextEnd() { SetCaretPosition(static_cast<int>(CodePoints(text_))); }

void InputField::OnPointerClick(PointerEventData&) {
  UiSystem::Of(gameObject()->engine()).SetSelected(gameObject());
  ActivateInputField();
}

void InputField::OnSelect() { ActivateInputField(); }

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnEnable() {
  Selectable::OnEnable();
  Show();
}

// Focus is dropped without onEndEdit, and the text typed so far stays.
void InputField::OnDisable() {
  Selectable::OnDisable();
  focused_ = false;
}

void InputField::Update() {
  if (!focused_) return;
  const engine::Input& input = gameObject()->engine().input();
  // Escape comes before the typed characters, so this frame's input is discarded. Listeners get
  // the restored text in onEndEdit, after onValueChanged if it differs.
  if (input.GetKeyDown(engine::KeyCode::Escape)) {
    Set(original_, true);
    DeactivateInputField();
    UiSystem::Of(gameObject()->engine()).SetSelected(nullptr);
    return;
  }
  // A list of code points lets the caret serve as an index, and one Set at the end makes one
  // change event of all the frame's input.
  std::vector<std::string> edited = Split(text_);
  size_t caret = std::min(static_cast<size_t>(caret_), edited.size());
  for (const std::string& cp : Split(input.inputString())) {
    if (characterLimit > 0 && edited.size() >= static_cast<size_t>(characterLimit)) break;
    const char32_t first = static_cast<unsigned char>(cp[0]);
    // Joined anew for each character, so that earlier ones from the same frame count: two points
    // typed together leave one.
    if (cp.size() == 1 ? Accepts(Join(edited), first)
                       : contentType == ContentType::Standard || contentType == ContentType::Password)
      edited.insert(edited.begin() + static_cast<std::ptrdiff_t>(caret++), cp);
  }
  // Comes after the insertions, so it removes the last character typed this frame, if there was
  // one.
  if (input.GetKeyDown(engine::KeyCode::Backspace) && caret > 0)
    edited.erase(edited.begin() + static_cast<std::ptrdiff_t>(--caret));
  if (input.GetKeyDown(engine::KeyCode::UpArrow)) caret = 0;
  if (input.GetKeyDown(engine::KeyCode::DownArrow)) caret = edited.size();
  // Stored before Set, whose Show draws the caret.
  caret_ = static_cast<int>(caret);
  if (std::string joined = Join(edited); joined != text_) Set(std::move(joined), true);
  if (input.GetKeyDown(engine::KeyCode::Return)) {
    DeactivateInputField();
    UiSystem::Of(gameObject()->engine()).SetSelected(nullptr);
    // Last, so that a listener may focus the field again.
    onSubmit.Invoke(text_);
  }
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  if (focused_) Show();
}

void InputField::Show() {
  Text* t = textComponent.get();
  if (t) {
    std::string shown = contentType == ContentType::Password ? std::string(CodePoints(text_), '*') : text_;
    // A caret that blinks on unscaled time while focused. Characters before
    // it keep their indices.
    if (focused_ && gameObject() && std::fmod(gameObject()->engine().time().unscaledTime, 1.0) < 0.5) {
      // Turns the caret's count into a byte offset by stepping over continuation bytes: past one
      // two-byte character, caret 1 becomes offset 2.
      size_t at = 0;
      for (int n = 0; at < shown.size() && n < caret_; ++n) {
        ++at;
        while (at < shown.size() && (static_cast<unsigned char>(shown[at]) & 0xC0) == 0x80) ++at;
      }
      std::string withCaret(shown, 0, at);
      withCaret += '|';
      withCaret.append(shown, at, std::string::npos);
      shown = std::move(withCaret);
    }
    // Typed text is shown as typed, never read as markup.
    t->SetRichText(false);
    // Show runs each frame during an edit, so the text component is touched only when the text,
    // the caret or the blink changed the string.
    if (t->text() != shown) t->SetText(shown);
  }
  if (Graphic* p = placeholder.get()) p->SetFadeAlpha(text_.empty() ? 1.0f : 0.0f);
}

}  // namespace ui
