#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Math.h"

namespace engine {

enum class CameraRole : uint8_t {
  World,  // sees the game world
  UI,     // sees the UI canvases
};
const EnumInfo& CameraRoleNames();

// An orthographic camera on its object: it looks down +z from the object's
// position, turned by the object's rotation about z. Screen points are in
// pixels from the bottom-left corner; viewport points run 0..1 across the
// view; the z of either is the distance in front of the camera.
//
// The main camera (SetMain) is the one the game finds through Camera::main();
// the engine draws what it sees. A scene file sets its role, size and
// background.
class Camera final : public Behaviour, public Reflectable, public IUnseen {
  ENGINE_REFLECT(Camera)
  // The first enabled main camera; null when there is none.
  static Camera* main();
  // The first enabled UI camera; null when there is none.
  static Camera* ui();
  // Every enabled camera, in the order they were enabled.
  static const std::vector<Camera*>& allCameras();
  // The main camera, made when there is none: "Main Camera" at (0, 0, -10)
  // in the scene kept across scene loads.
  static Camera* EnsureMain();

  bool isMain() const { return main_; }
  void SetMain(bool main) { main_ = main; }
  CameraRole role() const { return role_; }
  void SetRole(CameraRole role) { role_ = role; }

  // Half the view's height in world units.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  // Width over height: the screen's unless set.
  float aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_.reset(); }
  int pixelWidth() const;
  int pixelHeight() const;
  // The view's width and height in world units.
  Vec2 viewSize() const;

  // The object layers it sees (Layers::MaskOf bits); every layer unless set.
  uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }

  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color color) { background_ = color; }

  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // The main camera hands its view to the engine's renderer.
  void PushView() const;

  bool main_ = false;
  CameraRole role_ = CameraRole::World;
  float orthographicSize_ = 5;
  std::optional<float> aspect_;
  uint32_t cullingMask_ = 0xFFFFFFFFu;
  Color background_{28, 32, 40, 255};
};

}  // namespace engine
