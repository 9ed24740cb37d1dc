#pragma once

#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Engine;
class GameObject;

// Draws every visible object as a placeholder: a shape and a colour derived
// from its name, and a short label, so any screen stays readable without art.
class PlaceholderRenderer {
 public:
  ~PlaceholderRenderer();
  // Binds to a renderer; a missing font only loses the labels.
  void Bind(SDL_Renderer* renderer);
  void Draw(Engine& engine, int width, int height);

 private:
  void DrawObject(GameObject& object, float pixelsPerUnit, float cx, float cy, int height);
  SDL_Texture* Label(const std::string& text, bool dark);
  void ReleaseLabels();

  SDL_Renderer* renderer_ = nullptr;
  TTF_Font* font_ = nullptr;
  std::unordered_map<std::string, SDL_Texture*> labels_;
};

// Renders the engine's scenes into a PNG of width x height, without a window.
bool RenderToPng(Engine& engine, int width, int height, const std::string& file, std::string& error);

}  // namespace engine
