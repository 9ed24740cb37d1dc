#include "app/StartupScenes.h"

#include <string>

#include "app/Init.h"
#include "framework/services/AppServices.h"
#include "framework/services/IUserService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Sprites.h"
#include "platform/ui/EventSystem.h"
#include "screens/splash/SplashScreenViewModel.h"

namespace {

// One picture of the splash atlas, drawn at `position` grown by `scale`.
engine::GameObject* SplashPicture(engine::GameObject* parent, const char* name, const char* sprite,
                                  engine::Vec3 position, engine::Vec3 scale, engine::Color color = {}) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->SetLocalPosition(position);
  object->SetLocalScale(scale);
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = engine::Sprites::Of(object->engine()).Get(std::string("Splash#") + sprite);
  renderer->color = color;
  return object;
}

// The game's title in its own letters, centred under the logo.
void SplashTitle(engine::GameObject* splash) {
  struct Letter {
    const char* sprite;
    float advance;  // atlas pixels
  };
  constexpr Letter kTitle[] = {{"LetterI", 20}, {"LetterS", 28}, {"LetterL", 20}, {"LetterE", 44}, {"LetterS", 28}};
  constexpr float kScale = 2.2f;
  constexpr float kUnitsPerPixel = kScale / 100;  // the atlas draws 100 pixels to the unit
  float width = 0;
  for (const Letter& letter : kTitle) width += letter.advance;
  constexpr float kTitleY = -0.9f;
  float x = -width / 2;
  for (const Letter& letter : kTitle) {
    SplashPicture(splash, letter.sprite, letter.sprite, {(x + letter.advance / 2) * kUnitsPerPixel, kTitleY, 0},
                  {kScale, kScale, 1});
    x += letter.advance;
  }
}

}  // namespace

void RegisterStartupScenes(engine::SceneManager& scenes) {
  // Empty: it holds the engine's place while the restart in place unloads
  // and reloads "Init".
  scenes.Register("Reload", [](engine::Scene&) {});
  scenes.Register("Init", [](engine::Scene&) {
    // The game's own splash: the sea, its island and its title over a
    // progress bar, pictures of the splash atlas (scripts/draw-splash-atlas).
    engine::GameObject* splash = engine::GameObject::Create("Splash");
    SplashPicture(splash, "Sea", "Sea", {0, 0, 0}, {11.5f, 20, 1});
    SplashPicture(splash, "Logo", "Logo", {0, 2.2f, 0}, {6, 6, 1});
    SplashTitle(splash);
    engine::GameObject* bar =
        SplashPicture(splash, "ProgressBar", "Bar", {0, -4, 0}, {5, 0.35f, 1}, {25, 60, 110, 255});
    SplashPicture(bar, "Fill", "Bar", {0, 0, 0}, {0, 0.7f, 1}, {255, 210, 80, 255});
    auto* viewModel = splash->AddComponent<SplashScreenViewModel>();
    viewModel->userId = [] { return AppServices::UserService()->GetUserId(); };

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
