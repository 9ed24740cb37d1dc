#include "app/StartupScenes.h"

#include "app/Init.h"
#include "framework/services/AppServices.h"
#include "framework/services/IUserService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/EventSystem.h"
#include "screens/splash/SplashScreenViewModel.h"

void RegisterStartupScenes(engine::SceneManager& scenes) {
  scenes.Register("Init", [](engine::Scene&) {
    engine::GameObject* splash = engine::GameObject::Create("Splash");
    splash->SetLocalScale({5, 9, 1});
    auto* viewModel = splash->AddComponent<SplashScreenViewModel>();
    viewModel->userId = [] { return AppServices::UserService()->GetUserId(); };
    engine::GameObject* logo = engine::GameObject::Create("Logo", splash);
    logo->SetLocalScale({0.6f, 0.25f, 1});
    logo->SetLocalPosition({0, 0.15f, 0});
    engine::GameObject* bar = engine::GameObject::Create("ProgressBar", splash);
    bar->SetLocalScale({0.8f, 0.04f, 1});
    bar->SetLocalPosition({0, -0.3f, 0});

    // Inactive: the entry object keeps it only when no other scene brings one.
    engine::GameObject* eventSystem = engine::GameObject::Create("EventSystem");
    eventSystem->SetActive(false);
    eventSystem->AddComponent<ui::EventSystem>();

    // The entry object wakes only once its scene references are set.
    engine::GameObject* entry = engine::GameObject::Create("Init");
    entry->SetActive(false);
    Init* init = entry->AddComponent<Init>();
    init->splashScreen = viewModel;
    init->eventSystem = eventSystem;
    entry->SetActive(true);
  });
}
