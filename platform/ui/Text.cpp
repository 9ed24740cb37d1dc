/*
 * Turns a tagged string into placed characters and draws them as textured quads. The stages feed
 * one another: parsing yields measured characters, breaking yields lines, layout gives positions
 * and visibility, and drawing reads them all. Each stage before drawing keeps its result under a
 * key, and a parse counter ties them together, so a new parse outdates the lines and the layout.
 * Offsets, scales and alphas set per character run parallel to the characters and are reset by
 * each parse. The preferred sizes come from the same line breaking, so measuring and drawing
 * agree.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/engine/Fonts.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace ui {

namespace {

const engine::EnumInfo& TextOverflowNames() {
  static const engine::EnumInfo info{"TextOverflow", {{"Overflow", 0}, {"Truncate", 1}}};
  return info;
}

// Glyphs are fetched at whole sizes within the font's range, and callers make up the difference by
// scaling. Size 20.4 uses 20 pixels and a factor of 1.02.
int PixelSize(float size) {
  return std::clamp(static_cast<int>(std::lround(size)), engine::Fonts::kMinSize, engine::Fonts::kMaxSize);
}

// The next code point of UTF-8 text; bad bytes read as U+FFFD.
char32_t NextCodePoint(const std::string& s, size_t& i) {
  // Needs i inside the string. At least one byte is consumed even on bad input, which is what lets
  // the loop in Parse end.
  const auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  // The lead byte tells how many bytes follow; a continuation byte standing alone gives -1 and is
  // bad.
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // The mask keeps the lead byte's payload. For E2 82 AC, extra is 2 and the mask 0x0F, leaving 2;
  // the two following bytes then build 0x82 and 0x20AC.
  char32_t c = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // Stops in front of the offending byte, so it is read afresh as the start of the next
    // character.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return c;
}

// Accepts a lower-case name or #rgb, #rgba, #rrggbb or #rrggbbaa, with or without double quotes.
// On false, `out` is left untouched.
bool ParseColor(std::string v, Color& out) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  static const std::pair<const char*, Color> kNamed[] = {
      {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}},      {"red", {255, 0, 0, 255}},
      {"green", {0, 255, 0, 255}},     {"blue", {0, 0, 255, 255}},     {"yellow", {255, 235, 4, 255}},
      {"orange", {255, 128, 0, 255}},  {"purple", {160, 32, 240, 255}}};
  for (const auto& [name, c] : kNamed)
    if (v == name) {
      out = c;
      return true;
    }
  if (v.empty() || v[0] != '#') return false;
  std::string hex = v.substr(1);
  if (hex.size() == 3 || hex.size() == 4) {
    std::string wide;
    // Doubles each digit of the short form: f80 becomes ff8800.
    for (char ch : hex) wide += std::string(2, ch);
    hex = wide;
  }
  if (hex.size() != 6 && hex.size() != 8) return false;
  // Checked up front because strtoul would quietly stop at a bad digit and return what it had.
  for (char ch : hex)
    if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
  auto channel = [&](size_t at) { return static_cast<uint8_t>(std::strtoul(hex.substr(at, 2).c_str(), nullptr, 16)); };
  out = {channel(0), channel(2), channel(4), hex.size() == 8 ? channel(6) : uint8_t{255}};
  return true;
}

}  // namespace

const engine::EnumInfo& TextAnchorNames() {
  static const engine::EnumInfo info{"TextAnchor",
                                     {{"UpperLeft", 0},
                                      {"UpperCenter", 1},
                                      {"UpperRight", 2},
                                      {"MiddleLeft", 3},
                                      {"MiddleCenter", 4},
                                      {"MiddleRight", 5},
                                      {"LowerLeft", 6},
                                      {"LowerCenter", 7},
                                      {"LowerRight", 8}}};
  return info;
}

const engine::FieldTable<Text>& Text::Fields() {
  static const engine::FieldTable<Text> table =
      engine::FieldTable<Text>()
          .Inherit(Graphic::Fields())
          .Property("text", &Text::text, &Text::SetText)
          .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
          .Property("alignment", &Text::alignment, &Text::SetAlignment, &TextAnchorNames())
          .Property("richText", &Text::richText, &Text::SetRichText)
          .Property("wordWrap", &Text::wordWrap, &Text::SetWordWrap)
          .Property("overflow", &Text::overflow, &Text::SetOverflow, &TextOverflowNames())
          .Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing)
          .Property("margin", &Text::margin, &Text::SetMargin)
          .Property("spriteAsset", &Text::spriteAsset, &Text::SetSpriteAsset)
          .Property("preferredWidth", &Text::preferredWidth)
          .Property("preferredHeight", &Text::preferredHeight)
          .Method("SetText", &Text::SetText)
          .Method("ForceMeshUpdate", &Text::ForceMeshUpdate);
  return table;
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  TextChanged();
}

// Copies into the string already held, so its storage can be reused.
void Text::SetTextFrom(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  TextChanged();
}

// The size a text asks of its layout follows its text, so a layout that reads
// it lays out again. A text whose size no layout reads is drawn from what it
// holds at each draw: a counter ticking over rebuilds no canvas.
void Text::TextChanged() {
  // Without an object there is nothing to mark; the changed text is still noticed by the key
  // comparison in EnsureParsed.
  engine::GameObject* o = gameObject();
  if (o == nullptr) return;
  if (SizeIsRead()) {
    o->MarkChanged();
  } else {
    inputsStale_ = true;
  }
}

// Whether a layout controller may read the text's size: one on its own object
// (a fitter) or on its parent (a group sizing or placing its children).
bool Text::SizeIsRead() const {
  const RectTransform* rt = rectTransform();
  // Without a RectTransform it can't be told who reads the size, so the answer errs towards laying
  // out again.
  if (rt == nullptr || !rt->parts().controllers.empty()) return true;
  const engine::GameObject* parent = gameObject()->parent();
  if (parent == nullptr) return false;
  const RectTransform* above = RectTransform::Of(*parent);
  return above != nullptr && !above->parts().controllers.empty();
}

// Makes up for the measuring that TextChanged put off, and does nothing when no text change is
// pending.
void Text::FreshInputs() const {
  if (!inputsStale_) return;
  auto* self = const_cast<Text*>(this);
  self->inputsStale_ = false;
  self->CalculateLayoutInputHorizontal();
  self->CalculateLayoutInputVertical();
}

void Text::SetFontSize(float size) {
  const float was = fontSize_;
  // NaN is turned into 1 first, since std::clamp would pass it on.
  fontSize_ = std::clamp(std::isnan(size) ? 1.0f : size, 1.0f, 400.0f);
  if (engine::GameObject* o = gameObject(); o && fontSize_ != was) o->MarkChanged();
}

void Text::EnsureParsed() {
  // Compared in place: a copy of the key would allocate for a long text.
  if (parsed_ && parseKey_.text == text_ && parseKey_.fontSize == fontSize_ && parseKey_.richText == richText_ &&
      parseKey_.spriteAsset == spriteAsset_)
    return;
  // Field by field, so the key's texts keep their room.
  parseKey_.text.assign(text_);
  parseKey_.fontSize = fontSize_;
  parseKey_.richText = richText_;
  parseKey_.spriteAsset.assign(spriteAsset_);
  parsed_ = true;
  // The line caches and the layout key store this count, so raising it outdates them all at once.
  ++parseCount_;
  Parse();
  // Draw indexes these three without bounds checks, so they must match chars_ in length. Effects
  // set on the previous characters are lost here.
  offsets_.assign(chars_.size(), Vec2{});
  scales_.assign(chars_.size(), 1.0f);
  alphas_.assign(chars_.size(), 1.0f);
}

void Text::Parse() {
  chars_.clear();
  std::vector<float>& sizes = sizeTags_;
  std::vector<Color>& colors = colorTags_;
  // The bottom entry is the text's own size. It is not popped, so sizes.back() is valid even after
  // surplus closing tags.
  sizes.assign(1, fontSize_);
  colors.clear();
  auto push = [&](char32_t code, engine::SpritePtr sprite) {
    TextCharacter c;
    c.code = code;
    c.sprite = std::move(sprite);
    c.size = sizes.back();
    if (!colors.empty()) {
      c.color = colors.back();
      c.customColor = true;
    }
    c.visible = c.sprite || (code != U' ' && code != U'\n' && code != U'\t');
    // Has to follow the size, code and sprite assignments, which the measuring reads.
    Measure(c);
    chars_.push_back(std::move(c));
  };
  const std::string& s = text_;
  size_t i = 0;
  while (i < s.size()) {
    // A '<' without a closing '>', or around an unknown or malformed tag, falls through and is
    // shown as ordinary text.
    if (richText_ && s[i] == '<') {
      const size_t close = s.find('>', i + 1);
      if (close != std::string::npos) {
        const std::string tag = s.substr(i + 1, close - i - 1);
        std::string name = tag, value;
        if (const size_t eq = tag.find('='); eq != std::string::npos) {
          name = tag.substr(0, eq);
          value = tag.substr(eq + 1);
        }
        bool known = true;
        if (name == "br") {
          push(U'\n', nullptr);
        } else if (name == "size" && !value.empty()) {
          const bool percent = value.back() == '%';
          char* end = nullptr;
          const float n = std::strtof(value.c_str(), &end);
          const bool relative = value[0] == '+' || value[0] == '-';
          // Inside size 40, "150%" gives 60, "+4" gives 44 and "24" gives 24. A percent sign
          // outranks a leading plus or minus.
          const float size = percent ? sizes.back() * n / 100 : relative ? sizes.back() + n : n;
          // Rejects values with no number, with leftover characters or with a result that isn't
          // positive; writing it as !(size > 0) catches NaN too.
          if (end == value.c_str() || (!percent && *end != '\0') || (percent && *end != '%') || !(size > 0))
            known = false;
          else
            sizes.push_back(std::clamp(size, 1.0f, 400.0f));
        } else if (name == "/size") {
          if (sizes.size() > 1) sizes.pop_back();
        } else if (name == "color" && !value.empty()) {
          Color c;
          if (value == "red")  // the one colour written by name
            colors.push_back(Color{255, 0, 0, 255});
          else if (ParseColor(value, c))
            colors.push_back(c);
          else
            known = false;
        } else if (name == "/color") {
          // A closing tag with nothing open is swallowed without effect.
          if (!colors.empty()) colors.pop_back();
        } else if (name == "b" || name == "/b" || name == "i" || name == "/i" || name == "u" || name == "/u") {
        } else if (tag.starts_with("sprite")) {
          // <sprite name="ref">, <sprite="ref"> or <sprite=ref>
          std::string ref;
          // A quoted reference is preferred; otherwise whatever follows the last '=' is taken.
          if (const size_t q = tag.find('"'); q != std::string::npos) {
            const size_t q2 = tag.find('"', q + 1);
            if (q2 != std::string::npos) ref = tag.substr(q + 1, q2 - q - 1);
          } else if (const size_t eq = tag.rfind('='); eq != std::string::npos) {
            ref = tag.substr(eq + 1);
          }
          if (ref.empty() || !gameObject()) {
            known = false;
          } else {
            // A bare name is looked up within the sprite asset: "coin" with asset "ui/icons"
            // becomes "ui/icons#coin". A reference holding '/' or '#' is used whole.
            if (!spriteAsset_.empty() && ref.find('/') == std::string::npos && ref.find('#') == std::string::npos)
              ref = spriteAsset_ + "#" + ref;
            // U+FFFC, the object replacement character, holds the sprite's place, so a sprite
            // counts as one character.
            push(0xFFFC, engine::Sprites::Of(gameObject()->engine()).Get(ref));
          }
        } else {
          known = false;
        }
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    push(NextCodePoint(s, i), nullptr);
  }
}

void Text::Measure(TextCharacter& c) const {
  engine::Fonts& fonts = engine::Fonts::Default();
  const int px = PixelSize(c.size);
  // Brings whole-pixel font metrics back to the exact size asked for. Draw uses the same factor,
  // so glyphs match their advances.
  const float k = c.size / static_cast<float>(px);
  c.lineHeight = fonts.LineHeight(px) * k;
  c.ascent = fonts.Ascent(px) * k;
  if (c.sprite) {
    const Vec2 sz = c.sprite->size();
    const float aspect = sz.y > 0 ? sz.x / sz.y : 1;
    // A sprite is as tall as the font size and keeps its proportions: 32 by 16 at size 20 advances
    // 40.
    c.advance = c.size * aspect;
  } else if (c.code == U'\n') {
    c.advance = 0;
  } else {
    c.advance = fonts.GetGlyph(c.code, px).advance * k;
  }
}

// Fills `lines` with half-open ranges [first, last) that together cover every character. A line
// break belongs to the line it ends.
void Text::BreakLines(float width, bool wrap, std::vector<Line>& lines) const {
  lines.clear();
  Line line;
  float pen = 0;
  ptrdiff_t lastSpace = -1;
  auto close = [&](size_t last) {
    line.last = last;
    lines.push_back(line);
    line = Line{};
    line.first = last;
    pen = 0;
    lastSpace = -1;
  };
  for (size_t k = 0; k < chars_.size(); ++k) {
    const TextCharacter& c = chars_[k];
    if (c.code == U'\n') {
      close(k + 1);
      continue;
    }
    // A space may hang over the edge and doesn't cause a wrap. Requiring k > line.first leaves at
    // least one character on each line, even when it is wider than the line. The 0.01 absorbs
    // rounding.
    if (wrap && width > 0 && c.code != U' ' && k > line.first && pen + c.advance > width + 0.01f) {
      if (lastSpace >= static_cast<ptrdiff_t>(line.first)) {
        const size_t next = static_cast<size_t>(lastSpace) + 1;
        // Breaks after the last space and carries the started word over, adding its width to the
        // new pen. With "ab cd", 10 per character and width 40, 'd' overflows: the first line
        // takes [0, 3) and the pen restarts at 10 for 'c'.
        close(next);
        for (size_t j = next; j < k; ++j) pen += chars_[j].advance;
      } else {
        // No space on this line, so the word itself is split before this character.
        close(k);
      }
    }
    pen += c.advance;
    if (c.code == U' ') lastSpace = static_cast<ptrdiff_t>(k);
  }
  close(chars_.size());
  // Heights, ascents and widths without trailing blanks.
  for (Line& l : lines) {
    float w = 0, trailing = 0;
    for (size_t k = l.first; k < l.last; ++k) {
      const TextCharacter& c = chars_[k];
      if (c.code == U'\n') continue;
      l.height = std::max(l.height, c.lineHeight);
      l.ascent = std::max(l.ascent, c.ascent);
      if (c.code == U' ' || c.code == U'\t') {
        // Blanks count only once something visible follows: "a b " at 10 each is 30 wide, not 40.
        // This keeps centred and right-aligned lines true to their visible text.
        trailing += c.advance;
      } else {
        w += trailing + c.advance;
        trailing = 0;
      }
    }
    l.width = w;
    // An empty line, or an empty text, still takes the height of the text's own font size.
    if (l.height == 0) {
      const int px = PixelSize(fontSize_);
      const float k = fontSize_ / static_cast<float>(px);
      l.height = engine::Fonts::Default().LineHeight(px) * k;
      l.ascent = engine::Fonts::Default().Ascent(px) * k;
    }
  }
  // A text that ends with a break has no empty line after it unless it is
  // all breaks: the last, empty line is dropped.
  if (lines.size() > 1 && lines.back().first == lines.back().last) lines.pop_back();
}

// Wrapped and unwrapped lines are held apart, so measuring the preferred width doesn't throw away
// the lines used for layout. One wrap width is held at a time, and the returned reference shows
// new lines after a rebuild.
const std::vector<Text::Line>& Text::LinesAt(float width, bool wrap) {
  EnsureParsed();
  // A width of zero or less, or NaN, means no wrapping.
  if (!wrap || !(width > 0)) {
    if (unwrapped_.parse != parseCount_) {
      BreakLines(0, false, unwrapped_.lines);
      unwrapped_.parse = parseCount_;
    }
    return unwrapped_.lines;
  }
  if (wrapped_.parse != parseCount_ || wrapped_.width != width) {
    BreakLines(width, true, wrapped_.lines);
    wrapped_.parse = parseCount_;
    wrapped_.width = width;
  }
  return wrapped_.lines;
}

void Text::EnsureLayout() {
  EnsureParsed();
  const RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  // The parse count stands in for the characters, so EnsureParsed has to run before the key is
  // built.
  LayoutKey key{r, alignment_, wordWrap_, overflow_, lineSpacing_, margin_, parseCount_};
  if (laidOut_ && key == layoutKey_) return;
  layoutKey_ = key;
  laidOut_ = true;
  Layout(r);
}

void Text::Layout(const Rect& r) {
  // The margin reads x left, y top, z right and w bottom.
  const float x0 = r.xMin() + margin_.x, x1 = r.xMax() - margin_.z;
  const float top = r.yMax() - margin_.y, bottom = r.yMin() + margin_.w;
  const std::vector<Line>& lines = LinesAt(x1 - x0, wordWrap_);
  lines_ = static_cast<int>(lines.size());
  // Line spacing is in hundredths of the font size: 20 at size 30 adds 6 between lines.
  const float gap = lineSpacing_ / 100.0f * fontSize_;
  float total = 0;
  for (const Line& l : lines) total += l.height;
  total += gap * static_cast<float>(std::max<size_t>(1, lines.size()) - 1);
  // The anchors are numbered row by row, three to a row: MiddleRight is 5, giving row 1 and column
  // 2.
  const int row = static_cast<int>(alignment_) / 3, column = static_cast<int>(alignment_) % 3;
  // y is the top edge of the next line and falls as lines are placed. Middle-aligned between 100
  // and 0 with a total of 40, it starts at 100 - 60 / 2 = 70.
  float y = row == 0 ? top : row == 1 ? top - ((top - bottom) - total) / 2 : bottom + total;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    const float baseline = y - l.ascent;
    float x = column == 0 ? x0 : column == 1 ? x0 + ((x1 - x0) - l.width) / 2 : x1 - l.width;
    // The first line is kept even if it doesn't fit, so truncation leaves something to read.
    const bool cut = overflow_ == TextOverflow::Truncate && li > 0 && y - l.height < bottom - 0.01f;
    for (size_t k = l.first; k < l.last; ++k) {
      TextCharacter& c = chars_[k];
      c.position = {x, baseline};
      c.line = static_cast<int>(li);
      // Worked out anew at each layout, so a line cut earlier comes back when there is room. Cut
      // characters still get positions.
      c.visible = !cut && (c.sprite || (c.code != U' ' && c.code != U'\n' && c.code != U'\t'));
      x += c.advance;
    }
    y -= l.height + gap;
  }
}

void Text::ForceMeshUpdate() { EnsureLayout(); }

const std::vector<TextCharacter>& Text::characters() {
  EnsureLayout();
  return chars_;
}

int Text::lineCount() {
  EnsureLayout();
  return lines_;
}

// Needs only the parse. Spaces, breaks and sprites count; recognised tags don't, apart from the
// break or sprite they insert.
int Text::CharacterCount() const {
  const_cast<Text*>(this)->EnsureParsed();
  return static_cast<int>(chars_.size());
}

// Parses first, so an offset set right after a text change lands on the new characters instead of
// being wiped by a later parse. An index out of range is ignored.
void Text::SetCharacterOffset(int index, Vec2 offset) {
  EnsureParsed();
  if (index >= 0 && index < static_cast<int>(offsets_.size())) offsets_[static_cast<size_t>(index)] = offset;
}

void Text::SetCharacterScale(int index, float scale) {
  EnsureParsed();
  if (index >= 0 && index < static_cast<int>(scales_.size())) scales_[static_cast<size_t>(index)] = scale;
}

void Text::SetCharacterAlpha(int index, float alpha) {
  EnsureParsed();
  if (index >= 0 && index < static_cast<int>(alphas_.size()))
    alphas_[static_cast<size_t>(index)] = std::clamp(alpha, 0.0f, 1.0f);
}

Vec2 Text::characterOffset(int index) const {
  return index >= 0 && index < static_cast<int>(offsets_.size()) ? offsets_[static_cast<size_t>(index)] : Vec2{};
}

float Text::characterScale(int index) const {
  return index >= 0 && index < static_cast<int>(scales_.size()) ? scales_[static_cast<size_t>(index)] : 1.0f;
}

float Text::characterAlpha(int index) const {
  return index >= 0 && index < static_cast<int>(alphas_.size()) ? alphas_[static_cast<size_t>(index)] : 1.0f;
}

void Text::CalculateLayoutInputHorizontal() {
  float widest = 0;
  for (const Line& l : LinesAt(0, false)) widest = std::max(widest, l.width);
  preferredWidth_ = widest + margin_.x + margin_.z;
}

// Uses the rectangle's present width, so any change of width has to be applied before this runs.
// The gap formula must stay equal to the one in Layout.
void Text::CalculateLayoutInputVertical() {
  const RectTransform* rt = rectTransform();
  const float width = (rt ? rt->rect().width : 0) - margin_.x - margin_.z;
  const std::vector<Line>& lines = LinesAt(width, wordWrap_);
  float total = 0;
  for (const Line& l : lines) total += l.height;
  total += lineSpacing_ / 100.0f * fontSize_ * static_cast<float>(std::max<size_t>(1, lines.size()) - 1);
  preferredHeight_ = total + margin_.y + margin_.w;
}

void Text::Draw(const DrawContext& context) const {
  auto* self = const_cast<Text*>(this);
  self->EnsureLayout();
  const RectTransform* rt = rectTransform();
  const Rect bounds = rt ? rt->rect() : Rect{};
  // Its alpha also fades characters with their own colour: 128 on 128 gives (16384 + 127) / 255 =
  // 64, where the 127 rounds to the nearest.
  const Color base = drawColor();
  engine::Fonts& fonts = engine::Fonts::Default();
  for (size_t k = 0; k < chars_.size(); ++k) {
    const TextCharacter& c = chars_[k];
    if (!c.visible) continue;
    const float alpha = alphas_[k];
    if (alpha <= 0) continue;
    // An inline sprite keeps its own colours (a coin stays gold in dark
    // text); only the text's fade reaches it.
    Color color = c.sprite ? Color{255, 255, 255, base.a}
                  : c.customColor
                      ? Color{c.color.r, c.color.g, c.color.b, static_cast<uint8_t>((c.color.a * base.a + 127) / 255)}
                      : base;
    color = WithAlpha(color, alpha);
    Rect box;
    const engine::Texture* texture = nullptr;
    Rect uv{0, 0, 1, 1};
    if (c.sprite) {
      // The sprite reaches a fifth of its size below the baseline: at size 20 on baseline 100 it
      // spans 96 to 116.
      box = {c.position.x, c.position.y - 0.2f * c.size, c.advance, c.size};
      if (!c.sprite->missing()) {
        texture = c.sprite->texture.get();
        const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        // Turns the sprite's pixel rectangle into fractions of the texture: x 64 and width 32 in a
        // 256-wide texture give 0.25 and 0.125.
        uv = {c.sprite->rect.x / tw, c.sprite->rect.y / th, c.sprite->rect.width / tw, c.sprite->rect.height / th};
      }
    } else {
      const int px = PixelSize(c.size);
      const float scale = c.size / static_cast<float>(px);
      const engine::Glyph& g = fonts.GetGlyph(c.code, px);
      // A glyph without an image draws nothing, but its advance already moved the characters after
      // it.
      if (!g.image) continue;
      texture = g.image.get();
      const float w = static_cast<float>(texture->width()) * scale, h = static_cast<float>(texture->height()) * scale;
      const float glyphTop = c.position.y + fonts.Ascent(px) * scale;
      // y grows upwards, so the box starts one glyph height below the glyph's top.
      box = {c.position.x + g.offsetX * scale, glyphTop - h, w, h};
    }
    const Vec2 offset = offsets_[k];
    const float s = scales_[k];
    if (s != 1) {
      const Vec2 centre = box.center();
      // Scales about the centre, leaving neighbours where they are: a box from 0 to 10 at scale 2
      // spans -5 to 15.
      box = {centre.x + (box.x - centre.x) * s, centre.y + (box.y - centre.y) * s, box.width * s, box.height * s};
    }
    // Added after scaling, so the offset itself isn't scaled.
    box.x += offset.x;
    box.y += offset.y;
    if (box.width == 0 || box.height == 0) continue;
    // A missing sprite has no texture to draw, so a named placeholder takes its box; only the
    // alpha of the colour carries over.
    if (c.sprite && c.sprite->missing()) {
      Vec2 corners[4];
      context.toScreen.Corners(box, corners);
      context.graphics.DrawPlaceholder(corners, c.sprite->name, WithAlpha(color, context.alpha).a);
      continue;
    }
    context.Quad(texture, box, uv, color, bounds);
  }
}

}  // namespace ui
