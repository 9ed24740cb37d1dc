#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sprites.h"

namespace ui {
class Image;
class RawImage;
class RectTransform;
}  // namespace ui
class PrefabPreviewCache;
struct TextureHandle;

// Shows a configured object's picture: its configured image when it has
// one, else a picture rendered from its template through the shared cache,
// fitted inside the preview with its aspect, centred.
class ObjectPreview final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(ObjectPreview)
  const std::string& ObjectID() const { return objectId_; }
  void SetObjectID(std::string id);
  // What is shown: the rendered texture, else the image's, else none.
  const engine::Texture* Texture() const;

  // Makes the two display children, once.
  void Initialize();
  void UpdateImage();
  void UpdateRawTexture(const std::string& path);
  void ClearImage();

  ui::Image* image() const { return image_.get(); }
  ui::RawImage* rawImage() const { return rawImage_.get(); }
  bool isInitialized() const { return isInitialized_; }

 protected:
  void Awake() override { Initialize(); }
  void OnEnable() override { UpdateImage(); }
  void OnDisable() override { ClearImage(); }

 private:
  void OnTextureUpdate(const engine::TexturePtr& texture);

  std::string objectId_;
  engine::Ref<ui::Image> image_;
  engine::Ref<ui::RawImage> rawImage_;
  engine::Ref<ui::RectTransform> rectTransform_;
  TextureHandle* currentTextureHandle_ = nullptr;
  // The handle belongs to this cache; one made after it has its own.
  engine::Ref<PrefabPreviewCache> handleCache_;
  bool isInitialized_ = false;
};
