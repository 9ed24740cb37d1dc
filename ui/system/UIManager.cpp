#include "ui/system/UIManager.h"

#include <exception>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"

const engine::FieldTable<UIModule>& UIModule::Fields() {
  static const engine::FieldTable<UIModule> table;
  return table;
}

const engine::FieldTable<UIManager>& UIManager::Fields() {
  static const engine::FieldTable<UIManager> table =
      engine::FieldTable<UIManager>().Field("modules", &UIManager::modules);
  return table;
}

void UIManager::Awake() {
  instance = this;
  // Modules read the UI's world positions as they start (flight targets,
  // anchors): place the canvases for the screen now, not at the first draw.
  // The UI is drawn on several root canvases of its scene through its camera
  // (the panels, the flights under the popups, the popups), each placed alike.
  const engine::Application& app = gameObject()->engine().application();
  const auto place = [&app](ui::Canvas& root) {
    root.Place(app.screenWidth, app.screenHeight);
    if (ui::RectTransform* rect = root.rectTransform()) ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  };
  ui::Canvas* own = nullptr;
  if (ui::Canvas* canvas = gameObject()->GetComponentInParent<ui::Canvas>()) {
    own = canvas->rootCanvas();
    place(*own);
  }
  if (const engine::Scene* scene = gameObject()->scene())
    for (engine::GameObject* root : scene->GetRootGameObjects())
      if (auto* canvas = root->GetComponent<ui::Canvas>();
          canvas && own && canvas != own && !canvas->offscreen && canvas->worldCamera == own->worldCamera)
        place(*canvas);
  for (const engine::Ref<UIModule>& ref : modules) {
    UIModule* module = ref.get();  // a plain pointer: typeid below evaluates nothing else
    if (module == nullptr) continue;
    if (!Add(module)) return;
    try {
      module->Initialize();
      ++initializedModules;
    } catch (const std::exception& e) {
      // Later modules stay uninitialised, as the manager never finished waking.
      engine::Log::Error("The UI module '" + SimpleTypeName(typeid(*module)) + "' failed to initialise: " + e.what());
      return;
    }
  }
  isInitialized = true;
}

void UIManager::OnDestroy() {
  // In the order they were added, not the reverse.
  for (auto& [type, module] : modulesMap)
    if (module) module->Destroy();
  if (instance.get() == this) instance = nullptr;
}

bool UIManager::Add(UIModule* module) {
  if (modulesMap.insert(std::type_index(typeid(*module)), engine::Ref<UIModule>(module))) return true;
  engine::Log::Error("The UI manager already has a module of the class '" + SimpleTypeName(typeid(*module)) + "'");
  return false;
}

void UIManager::AddModule(UIModule* module) {
  UIManager* manager = instance.get();
  if (!manager || !module || !manager->Add(module)) return;
  module->Initialize();
  ++manager->initializedModules;
}

void UIManager::FrameBuilt(engine::GameObject& frame) {
  UIManager* manager = instance.get();
  if (!manager) return;
  // Modules join the map in the order they initialise.
  size_t index = 0;
  for (auto& [type, module] : manager->modulesMap) {
    if (index++ >= manager->initializedModules) break;
    if (module) module->OnFrameBuilt(frame);
  }
}

UIModule* UIManager::Find(std::type_index type) {
  UIManager* manager = instance.get();
  if (!manager) return nullptr;
  auto it = manager->modulesMap.find(type);
  return it == manager->modulesMap.end() ? nullptr : it->second.get();
}

void UIManager::NotFound(const std::string& fullName) { engine::Log::Error("Module '" + fullName + "' not found"); }

UIManager* UIManager::GetInstance() { return instance.get(); }

bool UIManager::IsInitialized() { return instance && instance->isInitialized; }
