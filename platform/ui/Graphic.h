#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Sprites.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/Setting.h"
#include "platform/ui/UiMath.h"

namespace ui {

class Canvas;
class Gradient;
class RectTransform;

// How one graphic is drawn this frame: its local-to-screen map and the
// alpha of the canvas groups above it.
struct DrawContext {
  engine::Graphics& graphics;
  Affine toScreen;
  float alpha = 1;
  const Gradient* gradient = nullptr;  // on the graphic's object, if any

  // A colour at a local point, with the gradient and the alpha applied.
  Color Shade(Color base, Vec2 local, const Rect& bounds) const;
  void Quad(const engine::Texture* texture, const Rect& local, Rect uv, Color color, const Rect& bounds) const;
};

// Something drawn in a rectangle: the base of images and texts.
class Graphic : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(Graphic)
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // Whether pointer input may stop here.
  bool raycastTarget = true;
  // Whether a mask above clips it.
  bool maskable() const { return maskable_; }
  void SetMaskable(bool on) { SetSetting(*this, maskable_, on); }

  RectTransform* rectTransform() const;
  // The nearest canvas above (or on) the object.
  Canvas* canvas() const;

  virtual void Draw(const DrawContext& context) const = 0;
  // Whether a point in local space hits the graphic (its rectangle, unless
  // a graphic knows better).
  virtual bool HitTest(Vec2 local) const;

  // Runtime tints that widgets lay over the colour (press states, toggle
  // fades); neither is a field.
  void SetStateTint(Color tint) { stateTint_ = tint; }
  void SetFadeAlpha(float alpha) { fadeAlpha_ = alpha; }
  Color drawColor() const;

 protected:
  void Awake() override;

  Color color_{255, 255, 255, 255};
  Color stateTint_{255, 255, 255, 255};
  float fadeAlpha_ = 1;

 private:
  bool maskable_ = true;
};

// The nine cells of a sliced sprite in a rectangle: cell (i, j) spans
// xs[i]..xs[i+1], ys[j]..ys[j+1], with u from us and v (from the top) from
// vs. Borders wider than the rectangle shrink together.
struct NineSlice {
  float xs[4], ys[4], us[4], vs[4];
  Rect Cell(int i, int j) const { return {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}; }
  Rect CellUv(int i, int j) const { return {us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]}; }
};
// For a sprite with a texture.
NineSlice SliceSprite(const engine::Sprite& sprite, const Rect& r, float pixelsPerUnitMultiplier);
// The sprite's part of its texture, in uv (v from the top).
Rect SpriteUv(const engine::Sprite& sprite);

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
const engine::EnumInfo& ImageTypeNames();
const engine::EnumInfo& FillMethodNames();

// A sprite (or a flat colour without one) in the rectangle. A sprite whose
// picture is missing draws as a placeholder.
class Image : public Graphic, public ILayoutElement {
  ENGINE_REFLECT(Image)
  const engine::SpritePtr& sprite() const { return sprite_; }
  void SetSprite(engine::SpritePtr s);
  // How the sprite is drawn; the type also sizes the element (a sliced
  // sprite asks for its borders only).
  ImageType type() const { return type_; }
  void SetType(ImageType type) { SetSetting(*this, type_, type); }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { SetSetting(*this, preserveAspect_, on); }
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool on) { SetSetting(*this, fillCenter_, on); }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { SetSetting(*this, fillMethod_, method); }
  // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0
  // bottom, 1 right, 2 top, 3 left.
  int32_t fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int32_t origin) { SetSetting(*this, fillOrigin_, origin); }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { SetSetting(*this, fillClockwise_, on); }
  float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
  void SetPixelsPerUnitMultiplier(float multiplier) { SetSetting(*this, pixelsPerUnitMultiplier_, multiplier); }
  // Touches hit only where the sprite's alpha reaches this (0: everywhere);
  // read when a pointer event is sent, not built into the draw list.
  float alphaHitTestMinimumThreshold = 0;
  // Animated by bars and timers every frame and read only when drawing, so
  // it marks nothing.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  void Draw(const DrawContext& context) const override;
  bool HitTest(Vec2 local) const override;
  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }

 private:
  Rect AspectRect(const Rect& r) const;
  void DrawSliced(const DrawContext& context, const Rect& r, Color c) const;
  void DrawFilled(const DrawContext& context, const Rect& r, Color c) const;
  engine::SpritePtr sprite_;
  ImageType type_ = ImageType::Simple;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int32_t fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float pixelsPerUnitMultiplier_ = 1;
  float fillAmount_ = 1;
};

// A whole texture, from a file or made at run time (previews).
class RawImage : public Graphic, public ILayoutElement {
  ENGINE_REFLECT(RawImage)
  // The picture as a sprite reference; a texture from SetTexture stands in
  // for it. Both size the element.
  const engine::SpritePtr& texture() const { return texture_; }
  void SetTextureSprite(engine::SpritePtr picture) { SetSetting(*this, texture_, std::move(picture)); }
  void SetTexture(engine::TexturePtr t) { SetSetting(*this, runtimeTexture_, std::move(t)); }
  Vec4 uvRect() const { return uvRect_; }  // x, y, width, height; y from the top
  void SetUvRect(Vec4 uv) { SetSetting(*this, uvRect_, uv); }
  const engine::Texture* currentTexture() const;

  void Draw(const DrawContext& context) const override;
  float preferredWidth() const override;
  float preferredHeight() const override;

 private:
  engine::SpritePtr texture_;
  engine::TexturePtr runtimeTexture_;
  Vec4 uvRect_{0, 0, 1, 1};
};

enum class GradientDirection { Vertical = 0, Horizontal = 1, Corners = 2 };

// Shades the graphic on its object from one colour to another: bottom to
// top, or left to right; or blends four corner colours (Corners: color1 top
// left, color2 top right, color3 bottom left, color4 bottom right).
// Multiplies the graphic's own colour.
class Gradient final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(Gradient)
  Color color1{255, 255, 255, 255};
  Color color2{255, 255, 255, 255};
  Color color3{255, 255, 255, 255};
  Color color4{255, 255, 255, 255};
  GradientDirection direction = GradientDirection::Vertical;
  Color At(Vec2 local, const Rect& bounds) const;
};

}  // namespace ui
