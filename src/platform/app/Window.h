// The game's SDL window with its OpenGL 3.3 core context: turns SDL's events (keys, mouse and its
// wheel, fingers, game controllers plugged in and out) into Input, rumbles the controllers, keeps
// the canvases' screen size equal to what is drawn, and knows whether the player is looking.
#pragma once

#include <chrono>

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace platform {

struct WindowOptions {
  glm::ivec2 size{1280, 720};
  bool fullscreen = false;
  bool vsync = true;
};

class Window {
 public:
  // Logs and returns null when SDL, the window or the GL context cannot start.
  static std::unique_ptr<Window> Open(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Feeds the events since the last call into Input and the drawable size into Canvas.
  void PumpEvents();
  void Present();

  // Both motors of every open game controller, for `seconds`.
  void Rumble(float strength, float seconds);

  bool closeRequested() const { return quit; }
  bool focused() const { return hasFocus; }
  // How long since the player last pressed, moved or touched anything.
  std::chrono::steady_clock::duration sinceInput() const {
    return std::chrono::steady_clock::now() - lastInput;
  }
  // Whether the swap waits for the display: asked for, and granted by the driver.
  bool vsync() const { return swapWaits; }
  // Frames a second the window's display shows; 0 when it does not say.
  int displayRefresh() const;

 private:
  Window(SDL_Window* sdlWindow, void* glContext, bool vsync);
  void HandleEvent(const void* event);
  void UpdateScreenSize();
  void HandleControllerEvent(const void* event);
  void OpenController(int deviceIndex);
  void CloseController(std::int32_t instanceId);

  SDL_Window* window;
  void* context;
  glm::vec2 pointerScale{1.0f};           // drawable pixels per window coordinate (HiDPI)
  glm::vec2 drawableSize{1.0f};           // pixels; fingers come as fractions of it
  std::vector<std::int32_t> controllers;  // SDL instance ids of the open game controllers
  bool pointerDown = false;
  bool quit = false;
  bool hasFocus = true;
  std::chrono::steady_clock::time_point lastInput =
      std::chrono::steady_clock::now();  // a window manager that never reports focus must not pause
                                         // the game
  bool swapWaits;
};

}  // namespace platform
