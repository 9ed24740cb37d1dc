/*
 * Turns an object id into a picture on one of two child objects: a sprite from the configuration
 * or a texture rendered by the shared cache. Setting an id while active, or being enabled, leads
 * to UpdateImage, which gives back the old texture claim before choosing anew. A rendered texture
 * arrives through OnTextureUpdate, at once or some frames later. The claim is held in
 * currentTextureHandle_ and goes back through ClearImage, also on disable.
 */
#include "ui/previews/ObjectPreview.h"

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "ui/previews/PrefabPreviewCache.h"

const engine::FieldTable<ObjectPreview>& ObjectPreview::Fields() {
  static const engine::FieldTable<ObjectPreview> table =
      engine::FieldTable<ObjectPreview>().Property("ObjectID", &ObjectPreview::ObjectID, &ObjectPreview::SetObjectID);
  return table;
}

namespace {

engine::GameObject* DisplayChild(engine::GameObject& parent, const char* name) {
  engine::GameObject* child = engine::GameObject::Create(name, &parent);
  child->SetLocalPosition({0, 0, 0});
  child->SetLocalScale(engine::Vec3::One());
  child->SetLocalRotation(0);
  child->SetActive(false);
  return child;
}

}  // namespace

void ObjectPreview::SetObjectID(std::string id) {
  if (!objectId_.empty() && objectId_ == id) return;
  objectId_ = std::move(id);
  // While inactive only the id is stored; OnEnable draws it later.
  if (gameObject()->activeInHierarchy()) UpdateImage();
}

// Goes by which child is active, so a rendered picture still on its way gives no texture.
const engine::Texture* ObjectPreview::Texture() const {
  if (ui::RawImage* raw = rawImage_.get(); raw && raw->gameObject()->activeInHierarchy()) return raw->currentTexture();
  if (ui::Image* picture = image_.get(); picture && picture->gameObject()->activeInHierarchy())
    return picture->sprite() ? picture->sprite()->texture.get() : nullptr;
  return nullptr;
}

void ObjectPreview::Initialize() {
  if (isInitialized_) return;
  engine::GameObject& self = *gameObject();
  rectTransform_ = self.GetComponent<ui::RectTransform>();
  if (!rectTransform_) rectTransform_ = self.AddComponent<ui::RectTransform>();

  engine::GameObject* imageObject = DisplayChild(self, "_Image");
  auto* imageRect = imageObject->AddComponent<ui::RectTransform>();
  // Anchors at opposite corners with zero offsets stretch the child over the whole preview; the
  // sprite keeps its aspect inside that area.
  imageRect->SetAnchorMin({0, 0});
  imageRect->SetAnchorMax({1, 1});
  imageRect->SetOffsetMin({0, 0});
  imageRect->SetOffsetMax({0, 0});
  auto* picture = imageObject->AddComponent<ui::Image>();
  picture->raycastTarget = false;
  picture->SetPreserveAspect(true);
  image_ = picture;

  engine::GameObject* rawObject = DisplayChild(self, "_RawImage");
  // Left without a stretch, since OnTextureUpdate sets its size for each texture.
  rawObject->AddComponent<ui::RectTransform>();
  auto* raw = rawObject->AddComponent<ui::RawImage>();
  raw->raycastTarget = false;
  rawImage_ = raw;
  isInitialized_ = true;
}

void ObjectPreview::UpdateImage() {
  Initialize();
  ClearImage();
  if (objectId_.empty()) return;
  ConfigEntity* config = nullptr;
  if (!ConfigManager::TryGetConfig(objectId_, config)) {
    engine::Log::Error("The object preview " + gameObject()->name() + " has no configuration for the id \"" +
                       objectId_ + "\"");
    return;
  }
  if (config->hasInfo() && !config->info().image.empty()) {
    image_->SetSprite(InfoExtensions::GetInfoSprite(*config));
    image_->gameObject()->SetActive(true);
    rawImage_->gameObject()->SetActive(false);
  } else if (config->hasPrefab() && !config->prefab().path.empty()) {
    // Must come before the request: with a cached texture the callback runs inside it and
    // activates this object, which hiding it afterwards would undo.
    rawImage_->gameObject()->SetActive(false);
    UpdateRawTexture(config->prefab().path);
    image_->gameObject()->SetActive(false);
  }
}

void ObjectPreview::UpdateRawTexture(const std::string& path) {
  const engine::Rect own = rectTransform_->rect();
  // Fractions are cut off, so a width of 120.7 asks for 120.
  PrefabPreviewDefinition definition{path, {static_cast<int>(own.width), static_cast<int>(own.height)}};
  PrefabPreviewCache& cache = PrefabPreviewCache::Instance();
  handleCache_ = &cache;
  engine::Ref<ObjectPreview> self(this);
  // The callback can run before this assignment is done, so OnTextureUpdate must not depend on
  // currentTextureHandle_.
  currentTextureHandle_ = cache.GetPreview(definition, [self](const engine::TexturePtr& texture) {
    if (ObjectPreview* preview = self.get()) preview->OnTextureUpdate(texture);
  });
}

void ObjectPreview::OnTextureUpdate(const engine::TexturePtr& texture) {
  ui::RawImage* raw = rawImage_.get();
  if (!raw || !texture) return;
  raw->SetTexture(texture);
  raw->gameObject()->SetActive(true);
  const float aspect = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
  const engine::Rect own = rectTransform_->rect();
  auto* rawRect = raw->gameObject()->GetComponent<ui::RectTransform>();
  // Picks the side that limits the size. A texture of aspect 2 in a 100 by 200 preview compares
  // 100 with 400 and becomes 100 by 50; a square one in 200 by 100 becomes 100 by 100.
  if (own.width < aspect * own.height)
    rawRect->SetSizeDelta({own.width, own.width / aspect});
  else
    rawRect->SetSizeDelta({aspect * own.height, own.height});
  rawRect->SetAnchoredPosition({0, 0});
}

void ObjectPreview::ClearImage() {
  if (!currentTextureHandle_) return;
  // The handle's memory belongs to the cache, so if that is gone the pointer is only dropped, not
  // used.
  if (PrefabPreviewCache* cache = handleCache_.get()) cache->ReturnHandle(currentTextureHandle_);
  if (ui::RawImage* raw = rawImage_.get()) raw->SetTexture(nullptr);
  currentTextureHandle_ = nullptr;
  handleCache_ = nullptr;
}
