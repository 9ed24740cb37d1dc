/*
 * Turns hex text into colours for an image. SetColor parses its text with HexToColor and passes
 * the result to the image, which Awake looks up on the same object if none was set.
 */
#include "ui/overlays/ImageUtility.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"

namespace {

constexpr engine::Color kMagenta{255, 0, 255, 255};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

const engine::FieldTable<ImageUtility>& ImageUtility::Fields() {
  using T = ImageUtility;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("image", &T::image)
                                                 .Method("SetColor", &T::SetColor)
                                                 .Method("ClearMaterial", &T::ClearMaterial);
  return table;
}

void ImageUtility::Awake() {
  // An image set beforehand is kept; if the lookup finds none either, SetColor does nothing.
  if (!image) image = engine::Ref<ui::Image>(gameObject()->GetComponent<ui::Image>());
}

void ImageUtility::SetColor(std::string text) {
  if (ui::Image* target = image.get()) target->SetColor(HexToColor(text));
}

engine::Color ImageUtility::HexToColor(std::string_view text) {
  if (text.size() < 6) return kMagenta;
  std::string digits;
  for (char c : text)
    if (c != '#') digits.push_back(c);
  // Counted again without the "#" signs: "#FF800" has six characters but only five digits.
  if (digits.size() < 6) return kMagenta;
  // Checked before pairing, because HexDigit's -1 would corrupt the arithmetic below.
  for (char c : digits)
    if (HexDigit(c) < 0) return kMagenta;
  auto pair = [&](size_t at) { return static_cast<uint8_t>(HexDigit(digits[at]) * 16 + HexDigit(digits[at + 1])); };
  // "#FF8000" gives 255, 128, 0 and, with no eighth digit, alpha 255.
  return {pair(0), pair(2), pair(4), digits.size() == 8 ? pair(6) : uint8_t{255}};
}
