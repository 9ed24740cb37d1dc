#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "framework/utils/TypeName.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Rect.h"

class ITooltipObject;

// One tooltip: which template, where, on which layer and what closes it.
// Shared by the caller and the tooltip module; kinds derive their content.
class TooltipData {
 public:
  enum class RemoveBehaviour : int32_t { Never = 0, OnlyOutside = 1, Always = 2 };

  TooltipData() = default;
  explicit TooltipData(std::string path) : assetPath(std::move(path)) {}
  virtual ~TooltipData() = default;
  TooltipData(const TooltipData&) = delete;
  TooltipData& operator=(const TooltipData&) = delete;

  std::string assetPath;
  engine::Vec2 CanvasPosition;
  engine::Vec3 viewportPosition;
  engine::Ref<engine::GameObject> gameObject;
  ITooltipObject* tooltipObject = nullptr;
  int64_t creationFrame = -1;
  bool isRemoved = false;
  std::string layer = "Default";
  RemoveBehaviour removeBehaviour = RemoveBehaviour::Always;

  // Relative to the rectangle's centre; z is dropped.
  static engine::Vec2 ViewportToCanvasPoint(const engine::Rect& canvas, engine::Vec3 position);
  void UpdateCanvasPositions(const engine::Rect& canvas);
};

class GenericTooltipData : public TooltipData {
 public:
  GenericTooltipData() : TooltipData("Prefabs/UI/Tooltips/GenericTooltip") {}
  std::string title;
  std::string text;
};

// The component on a tooltip template's root that hears of its tooltip.
class ITooltipObject {
 public:
  virtual ~ITooltipObject() = default;
  virtual void Created(TooltipData& data) = 0;
  virtual void Removed(TooltipData& data) = 0;
};

// A tooltip component for one kind of data; another kind is an error.
template <class T>
class TooltipObject : public engine::Behaviour, public engine::Reflectable, public ITooltipObject {
 public:
  void Created(TooltipData& data) override { OnCreate(Cast(data)); }
  void Removed(TooltipData& data) override { OnRemove(Cast(data)); }

 protected:
  virtual void OnCreate(T& data) = 0;
  virtual void OnRemove(T& data) = 0;

 private:
  T& Cast(TooltipData& data) {
    if (auto* typed = dynamic_cast<T*>(&data)) return *typed;
    throw std::invalid_argument("The tooltip '" + data.assetPath + "' shows " + SimpleTypeName(typeid(T)) +
                                " records; its record is " + SimpleTypeName(typeid(data)));
  }
};
