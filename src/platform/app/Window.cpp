#include "platform/app/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <array>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {

constexpr std::array<std::pair<SDL_Keycode, KeyCode>, 16> kKeys{{
    {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_AC_BACK, KeyCode::Escape},
    {SDLK_SPACE, KeyCode::Space},
    {SDLK_RETURN, KeyCode::Return},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_w, KeyCode::W},
    {SDLK_a, KeyCode::A},
    {SDLK_s, KeyCode::S},
    {SDLK_d, KeyCode::D},
    {SDLK_h, KeyCode::H},
    {SDLK_c, KeyCode::C},
    {SDLK_p, KeyCode::P},
    {SDLK_LSHIFT, KeyCode::LeftShift},
}};

// SDL falls back to drivers that draw nowhere when there is no display; a player would get an
// invisible game. Only a driver chosen on purpose through SDL_VIDEODRIVER is taken as meant.
bool DrawsNowhere() {
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  return std::getenv("SDL_VIDEODRIVER") == nullptr && (driver == "offscreen" || driver == "dummy");
}

KeyCode KeyFor(SDL_Keycode sym) {
  for (const auto& [sdl, key] : kKeys) {
    if (sdl == sym) {
      return key;
    }
  }
  return KeyCode::None;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    spdlog::error("SDL cannot start its video: {}", SDL_GetError());
    return nullptr;
  }
  if (DrawsNowhere()) {
    spdlog::error("there is no display to open a window on (SDL chose its \"{}\" driver)",
                  SDL_GetCurrentVideoDriver());
    SDL_Quit();
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  SDL_Window* window = SDL_CreateWindow("busline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.size.x, options.size.y, flags);
  if (!window) {
    spdlog::error("SDL cannot open a window: {}", SDL_GetError());
    SDL_Quit();
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    spdlog::error("no OpenGL 3.3 core context: {}", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) {
    spdlog::warn("vsync is not available: {}", SDL_GetError());
  }
  spdlog::info("OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  std::unique_ptr<Window> opened(new Window(window, context));
  opened->UpdateScreenSize();
  return opened;
}

Window::Window(SDL_Window* sdlWindow, void* glContext) : window(sdlWindow), context(glContext) {}

Window::~Window() {
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
}

void Window::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    HandleEvent(&event);
  }
}

void Window::HandleEvent(const void* raw) {
  const auto& event = *static_cast<const SDL_Event*>(raw);
  switch (event.type) {
    case SDL_QUIT:
      quit = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Held keys repeat in SDL; Input already knows a held key is held.
      if (const KeyCode key = KeyFor(event.key.keysym.sym);
          key != KeyCode::None && event.key.repeat == 0) {
        Input::SetKey(key, event.type == SDL_KEYDOWN);
      }
      break;
    case SDL_MOUSEMOTION:
      Input::SetPointer(glm::vec2(event.motion.x, event.motion.y) * pointerScale, pointerDown);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        pointerDown = event.type == SDL_MOUSEBUTTONDOWN;
        Input::SetPointer(glm::vec2(event.button.x, event.button.y) * pointerScale, pointerDown);
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        hasFocus = false;
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        hasFocus = true;
      } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        UpdateScreenSize();
      }
      break;
    default:
      break;
  }
}

void Window::UpdateScreenSize() {
  int pixelsWide = 0;
  int pixelsHigh = 0;
  SDL_GL_GetDrawableSize(window, &pixelsWide, &pixelsHigh);
  int pointsWide = 0;
  int pointsHigh = 0;
  SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
  // A minimised window reports nothing to draw into; the last size keeps the layout sane.
  if (pixelsWide <= 0 || pixelsHigh <= 0 || pointsWide <= 0 || pointsHigh <= 0) {
    return;
  }
  pointerScale = {static_cast<float>(pixelsWide) / static_cast<float>(pointsWide),
                  static_cast<float>(pixelsHigh) / static_cast<float>(pointsHigh)};
  Canvas::SetScreenSize({static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)});
}

void Window::Present() {
  SDL_GL_SwapWindow(window);
}

}  // namespace platform
