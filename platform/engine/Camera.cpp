/*
 * Enabled cameras sit in one shared list, from which the main and UI cameras are looked up. The
 * first enabled main camera copies its position, size, background and mask into the engine's view
 * when enabled and again in LateUpdate, so a changed setting reaches that view at the next push.
 * World and screen points convert by way of viewport space, from the object's current position and
 * rotation.
 */
#include "platform/engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rotate.h"

namespace engine {

namespace {

// The pointers don't own their cameras. OnEnable adds and OnDisable removes, so a camera must be
// disabled before it goes away or lookups would read a dangling pointer.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

const EnumInfo& CameraRoleNames() {
  static const EnumInfo info{"CameraRole", {{"World", 0}, {"UI", 1}}};
  return info;
}

const FieldTable<Camera>& Camera::Fields() {
  static const FieldTable<Camera> table =
      FieldTable<Camera>()
          .Property("role", &Camera::role, &Camera::SetRole, &CameraRoleNames())
          .Property("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize)
          .Property("backgroundColor", &Camera::backgroundColor, &Camera::SetBackgroundColor);
  return table;
}

Camera* Camera::main() {
  for (Camera* c : Enabled())
    if (c->main_) return c;
  return nullptr;
}

Camera* Camera::ui() {
  for (Camera* c : Enabled())
    if (c->role_ == CameraRole::UI) return c;
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

// A disabled main camera isn't in the list, so it doesn't count as existing and a new one is made.
Camera* Camera::EnsureMain() {
  if (Camera* existing = main()) return existing;
  Engine& engine = Engine::Current();
  GameObject* object = GameObject::Create("Main Camera");
  object->SetPosition({0, 0, -10});
  engine.scenes().DontDestroyOnLoad(object);
  auto* camera = object->AddComponent<Camera>();
  camera->SetMain(true);
  camera->SetOrthographicSize(engine.view().orthographicSize);
  camera->SetBackgroundColor(engine.view().background);
  // main_ was still false while AddComponent ran, so OnEnable could not have pushed this camera;
  // the view is pushed here once the settings are in place.
  camera->PushView();
  return camera;
}

void Camera::OnEnable() {
  Enabled().push_back(this);
  if (main() == this) PushView();
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

void Camera::LateUpdate() {
  if (main() == this) PushView();
}

void Camera::PushView() const {
  View& view = gameObject()->engine().view();
  view.center = gameObject()->position().xy();
  view.orthographicSize = orthographicSize_;
  view.background = background_;
  view.cullingMask = cullingMask_;
}

// The floor of 1 keeps aspect() and ScreenToViewportPoint from dividing by zero when the screen
// size is 0.
int Camera::pixelWidth() const { return std::max(1, gameObject()->engine().application().screenWidth); }

int Camera::pixelHeight() const { return std::max(1, gameObject()->engine().application().screenHeight); }

float Camera::aspect() const {
  // An override of zero or less is ignored and the screen's ratio is used.
  if (aspect_ && *aspect_ > 0) return *aspect_;
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Vec2 Camera::viewSize() const { return {2 * orthographicSize_ * aspect(), 2 * orthographicSize_}; }

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const GameObject* o = gameObject();
  const Vec3 d = world - o->position();
  // Turning by the negative angle undoes the camera's rotation, so the offset lies along the
  // view's own axes before scaling. With size 5, aspect 2 and an unrotated camera at the origin
  // the view is 20 by 10, and world (5, 5) becomes (0.75, 1).
  const Vec2 local = Rotate(d.xy(), -o->rotation());
  const Vec2 size = viewSize();
  return {0.5f + local.x / size.x, 0.5f + local.y / size.y, d.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  const GameObject* o = gameObject();
  const Vec2 size = viewSize();
  // Reverses WorldToViewportPoint step by step: scale first, then rotate, then add the position.
  const Vec2 local{(viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y};
  const Vec2 world = Rotate(local, o->rotation());
  const Vec3 p = o->position();
  return {p.x + world.x, p.y + world.y, p.z + viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

}  // namespace engine
