#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/Graphic.h"

namespace ui {

// Where a block sits in its rectangle: rows upper, middle, lower; columns
// left, centre, right.
enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
const engine::EnumInfo& TextAnchorNames();

enum class TextOverflow { Overflow = 0, Truncate = 1 };

// One character after markup is taken out: its place (the pen on the
// baseline, in local space), size and colour. Line breaks and blanks count
// as characters too, so indices follow the text as written.
struct TextCharacter {
  char32_t code = 0;
  engine::SpritePtr sprite;  // a <sprite> tag
  float size = 0;
  Color color;  // a <color> tag's, when customColor
  bool customColor = false;
  Vec2 position;  // pen position on the baseline
  float advance = 0;
  float ascent = 0;
  float lineHeight = 0;
  int line = 0;
  bool visible = true;  // false for blanks, breaks and truncated lines
};

// Text in the UI's typeface, laid out in the rectangle inside the margins.
// Rich text: <size=N> and </size>, <color=#RRGGBB[AA]> or <color=red> and
// </color>, <sprite name="ref"> (a sprite reference; a bare name is looked
// up in `spriteAsset`), <br> and line breaks; <b>, <i> and <u> are accepted
// and drawn plain. Other tags are shown as written.
//
// Each character carries an offset, a scale (about its centre) and an alpha
// for per-character animation; a new text resets them.
class Text : public Graphic, public ILayoutElement {
  ENGINE_REFLECT(Text)
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  // The same, copied into the text's own room: a changed value of about the
  // same length allocates nothing.
  void SetTextFrom(std::string_view text);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  // Each setting below changes where the characters sit, and all but the
  // alignment and the overflow the size the text asks of its layout.
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor anchor) { SetSetting(*this, alignment_, anchor); }
  bool richText() const { return richText_; }
  void SetRichText(bool on) { SetSetting(*this, richText_, on); }
  bool wordWrap() const { return wordWrap_; }
  void SetWordWrap(bool on) { SetSetting(*this, wordWrap_, on); }
  TextOverflow overflow() const { return overflow_; }
  void SetOverflow(TextOverflow mode) { SetSetting(*this, overflow_, mode); }
  // Extra space between lines, in hundredths of the font size.
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { SetSetting(*this, lineSpacing_, spacing); }
  Vec4 margin() const { return margin_; }  // left, top, right, bottom
  void SetMargin(Vec4 margin) { SetSetting(*this, margin_, margin); }
  const std::string& spriteAsset() const { return spriteAsset_; }
  void SetSpriteAsset(std::string asset) { SetSetting(*this, spriteAsset_, std::move(asset)); }

  // Lays the text out now (after a change) so characters can be read.
  void ForceMeshUpdate();
  const std::vector<TextCharacter>& characters();
  int lineCount();

  int CharacterCount() const;
  void SetCharacterOffset(int index, Vec2 offset);
  void SetCharacterScale(int index, float scale);
  void SetCharacterAlpha(int index, float alpha);
  Vec2 characterOffset(int index) const;
  float characterScale(int index) const;
  float characterAlpha(int index) const;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }
  // Read outside a layout pass, a text that changed where no layout reads it
  // measures itself first.
  float preferredWidth() const override {
    FreshInputs();
    return preferredWidth_;
  }
  float preferredHeight() const override {
    FreshInputs();
    return preferredHeight_;
  }

  void Draw(const DrawContext& context) const override;

 private:
  struct Line {
    size_t first = 0, last = 0;  // characters [first, last)
    float width = 0, height = 0, ascent = 0;
  };
  void TextChanged();
  bool SizeIsRead() const;
  void FreshInputs() const;
  void EnsureParsed();
  void Parse();
  void Measure(TextCharacter& c) const;
  // Breaks the characters into lines at `width` (wrapping when `wrap` and a
  // width is set) into `lines`, whose room is reused.
  void BreakLines(float width, bool wrap, std::vector<Line>& lines) const;
  // The lines at a width, kept while the parse and the width stay, so a
  // text laid out again unchanged neither breaks nor allocates.
  const std::vector<Line>& LinesAt(float width, bool wrap);
  void EnsureLayout();
  void Layout(const Rect& r);

  std::string text_;
  float fontSize_ = 24;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
  bool wordWrap_ = true;
  TextOverflow overflow_ = TextOverflow::Overflow;
  float lineSpacing_ = 0;
  Vec4 margin_;
  std::string spriteAsset_;
  // Parsed characters and the layout they got, with what it was made from.
  std::vector<TextCharacter> chars_;
  // The open size and colour tags while parsing, kept for their room.
  std::vector<float> sizeTags_;
  std::vector<Color> colorTags_;
  // What the parse and the layout were made from; a change redoes them.
  struct ParseKey {
    std::string text;
    float fontSize = -1;
    bool richText = true;
    std::string spriteAsset;
    bool operator==(const ParseKey&) const = default;
  };
  struct LayoutKey {
    Rect rect;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    float lineSpacing = 0;
    Vec4 margin;
    uint64_t parse = 0;
    bool operator==(const LayoutKey&) const = default;
  };
  // Lines unwrapped (the widest decides the preferred width) and wrapped at
  // the last width asked.
  struct LineCache {
    uint64_t parse = 0;  // 0: none yet
    float width = 0;
    std::vector<Line> lines;
  };
  LineCache unwrapped_;
  LineCache wrapped_;
  ParseKey parseKey_;
  bool parsed_ = false;
  uint64_t parseCount_ = 0;
  LayoutKey layoutKey_;
  bool laidOut_ = false;
  int lines_ = 0;
  std::vector<Vec2> offsets_;
  std::vector<float> scales_;
  std::vector<float> alphas_;
  float preferredWidth_ = 0;
  float preferredHeight_ = 0;
  bool inputsStale_ = false;  // the text changed since the sizes above were measured
};

}  // namespace ui
