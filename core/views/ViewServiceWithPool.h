#pragma once

#include <string_view>

#include "core/views/IViewService.h"
#include "framework/services/AbstractService.h"

class SceneObjectPool;

// Entity views taken from the object pool and given back to it.
class ViewServiceWithPool final : public AbstractService, public IViewService {
 public:
  // The process-wide pool unless given.
  explicit ViewServiceWithPool(SceneObjectPool* pool = nullptr);

  void OnInit() override;
  void OnDestroy() override;

  // An entity whose template path leaves the resource folder, or has no
  // template, gets no view; the error names the entity and the path.
  void AddView(GameEntity& entity, GameContext& context) override;
  void ReturnView(GameEntity& entity, bool destroyGo) override;

  // Saves can set a template path, so only a plain relative path under the
  // resource folder is taken: not empty, not absolute, no "..", no backslash.
  static bool IsResourcePath(std::string_view path);

 private:
  SceneObjectPool* pool;
};
