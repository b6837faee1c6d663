/*
 * Opens the SDL window with its GL context and turns SDL's event queue into calls on Input and
 * Canvas. Open builds things step by step and undoes them when a step fails; the destructor
 * releases the same things. PumpEvents drains the queue through HandleEvent, which passes
 * controller events on to HandleControllerEvent. Mouse and finger positions are scaled by values
 * that UpdateScreenSize sets, so it runs once before the first event and again when the size
 * changes.
 */
#include "platform/app/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/core/Input.h"
#include "platform/core/InputBindings.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {

// What the player does, as against what the system tells the window.
bool IsInput(std::uint32_t type) {
  // Window events and controllers being plugged in or out fall to the default, so they do not
  // restart the time that sinceInput counts.
  switch (type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      return true;
    default:
      return false;
  }
}

// Buttons not listed, such as the guide button and the stick presses, find no entry in Lookup and
// are ignored.
constexpr std::array<std::pair<SDL_GameControllerButton, KeyCode>, 12> kButtons{{
    {SDL_CONTROLLER_BUTTON_A, KeyCode::GamepadSouth},
    {SDL_CONTROLLER_BUTTON_B, KeyCode::GamepadEast},
    {SDL_CONTROLLER_BUTTON_X, KeyCode::GamepadWest},
    {SDL_CONTROLLER_BUTTON_Y, KeyCode::GamepadNorth},
    {SDL_CONTROLLER_BUTTON_BACK, KeyCode::GamepadBack},
    {SDL_CONTROLLER_BUTTON_START, KeyCode::GamepadStart},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::GamepadLeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::GamepadRightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::GamepadDpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::GamepadDpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::GamepadDpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::GamepadDpadRight},
}};

constexpr std::array<std::pair<SDL_GameControllerAxis, GamepadAxis>, 6> kAxes{{
    {SDL_CONTROLLER_AXIS_LEFTX, GamepadAxis::LeftX},
    {SDL_CONTROLLER_AXIS_LEFTY, GamepadAxis::LeftY},
    {SDL_CONTROLLER_AXIS_RIGHTX, GamepadAxis::RightX},
    {SDL_CONTROLLER_AXIS_RIGHTY, GamepadAxis::RightY},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, GamepadAxis::LeftTrigger},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, GamepadAxis::RightTrigger},
}};

// SDL falls back to drivers that draw nowhere when there is no display; a player would get an
// invisible game. Only a driver chosen on purpose through SDL_VIDEODRIVER is taken as meant.
bool DrawsNowhere() {
  // Call this only after SDL_Init has started video: before that SDL returns null here, from which
  // no string_view can be made.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  return std::getenv("SDL_VIDEODRIVER") == nullptr && (driver == "offscreen" || driver == "dummy");
}

// Keys go by the names the bindings know them by, which are SDL's own key names.
KeyCode KeyFor(SDL_Keycode sym) {
  // SDL reports Android's back button as this key.
  if (sym == SDLK_AC_BACK) {
    return KeyCode::Escape;
  }
  return InputBindings::KeyNamed(SDL_GetKeyName(sym));
}

template <class Sdl, class Ours, std::size_t N>
std::optional<Ours> Lookup(const std::array<std::pair<Sdl, Ours>, N>& table, Sdl value) {
  // A plain scan does for tables of 12 and 6 entries; a value that is not listed gives nullopt,
  // and the callers then drop the event.
  for (const auto& [sdl, ours] : table) {
    if (sdl == value) {
      return ours;
    }
  }
  return std::nullopt;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    spdlog::error("SDL cannot start its video: {}", SDL_GetError());
    return nullptr;
  }
  // SDL picks its driver during SDL_Init, so this can only be checked now, and SDL has to be shut
  // down again on refusal.
  if (DrawsNowhere()) {
    spdlog::error("there is no display to open a window on (SDL chose its \"{}\" driver)",
                  SDL_GetCurrentVideoDriver());
    SDL_Quit();
    return nullptr;
  }
  // GL attributes apply to windows and contexts created after them, so they must all be set before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The 3D view is drawn into a target with a depth buffer of its own; the window only takes the
  // finished picture and the HUD over it, which need none.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) {
    // This takes the desktop's resolution instead of switching the display's mode, so options.size
    // does not decide the fullscreen size.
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
  // Creating the context also made it current on this thread, which both the swap interval and
  // glGetString below rely on.
  const bool vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (options.vsync && !vsync) {
    spdlog::warn("vsync is not available: {}", SDL_GetError());
  }
  spdlog::info("OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  // The constructor is private, so make_unique cannot call it. From here on the Window owns the
  // SDL window and the context.
  std::unique_ptr<Window> opened(new Window(window, context, vsync));
  opened->UpdateScreenSize();
  return opened;
}

Window::Window(SDL_Window* sdlWindow, void* glContext, bool vsync)
    : window(sdlWindow), context(glContext), swapWaits(vsync) {}

int Window::displayRefresh() const {
  SDL_DisplayMode mode{};
  // SDL also gives a rate of 0 when it is unspecified, so a failed query and an unknown rate look
  // the same to the caller.
  return SDL_GetWindowDisplayMode(window, &mode) == 0 ? mode.refresh_rate : 0;
}

Window::~Window() {
  // CloseController takes the id by value and erases it from the list, so each pass shortens the
  // list. Controllers must be closed before SDL_Quit.
  while (!controllers.empty()) {
    CloseController(controllers.back());
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
}

void Window::PumpEvents() {
  SDL_Event event;
  // SDL_PollEvent also gathers new events from the system, so this has to run regularly, on the
  // thread that started SDL's video.
  while (SDL_PollEvent(&event) != 0) {
    HandleEvent(&event);
  }
}

void Window::HandleEvent(const void* raw) {
  const auto& event = *static_cast<const SDL_Event*>(raw);
  if (IsInput(event.type)) {
    lastInput = std::chrono::steady_clock::now();
  }
  switch (event.type) {
    case SDL_QUIT:
      quit = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Held keys repeat in SDL; Input already knows a held key is held.
      if (const KeyCode key = KeyFor(event.key.keysym.sym);
          key != KeyCode::None && event.key.repeat == 0) {
        // A release carries repeat 0, so the check above drops only the repeated presses of a held
        // key.
        Input::SetKey(key, event.type == SDL_KEYDOWN);
      }
      break;
    case SDL_MOUSEMOTION:
      // Motion keeps the last known button state, so a drag stays a drag. SDL marks mouse events
      // it makes from touches with SDL_TOUCH_MOUSEID, and the last argument passes that on.
      Input::SetPointer(glm::vec2(event.motion.x, event.motion.y) * pointerScale, pointerDown,
                        event.motion.which == SDL_TOUCH_MOUSEID);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Other buttons leave pointerDown alone, so a right click during a drag does not end it.
      if (event.button.button == SDL_BUTTON_LEFT) {
        pointerDown = event.type == SDL_MOUSEBUTTONDOWN;
        Input::SetPointer(glm::vec2(event.button.x, event.button.y) * pointerScale, pointerDown,
                          event.button.which == SDL_TOUCH_MOUSEID);
      }
      break;
    case SDL_MOUSEWHEEL: {
      // A flipped wheel (natural scrolling) reports its turns the other way round.
      const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Input::AddScroll(glm::vec2(event.wheel.preciseX, event.wheel.preciseY) * sign);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // A finger at (0.5, 0.25) on a 1280x720 drawable lands at (640, 180), in the same pixels as
      // the scaled mouse.
      Input::SetTouch(event.tfinger.fingerId,
                      glm::vec2(event.tfinger.x, event.tfinger.y) * drawableSize,
                      event.type != SDL_FINGERUP);
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      HandleControllerEvent(raw);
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

void Window::HandleControllerEvent(const void* raw) {
  const auto& event = *static_cast<const SDL_Event*>(raw);
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // On arrival "which" is a device index, on removal an instance id; the two must not be mixed
      // up.
      OpenController(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto key =
              Lookup(kButtons, static_cast<SDL_GameControllerButton>(event.cbutton.button))) {
        // The id of the pad is not passed on, so several pads act as one.
        Input::SetKey(*key, event.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    // HandleEvent sends only five event types here, so what is left is axis motion.
    default:
      if (const auto axis = Lookup(kAxes, static_cast<SDL_GameControllerAxis>(event.caxis.axis))) {
        // SDL's axis values run from -32768 to 32767, so 16384 becomes about 0.5 and the lowest
        // value falls a hair below -1.
        Input::SetGamepadAxis(*axis, static_cast<float>(event.caxis.value) / 32767.0f);
      }
      break;
  }
}

void Window::OpenController(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    spdlog::warn("a game controller was plugged in but cannot be opened: {}", SDL_GetError());
    return;
  }
  // Device indices shift as pads come and go, while an instance id stays with its pad until it is
  // unplugged, so the list holds ids.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (std::find(controllers.begin(), controllers.end(), id) != controllers.end()) {
    SDL_GameControllerClose(controller);  // SDL counts opens; the first one is kept
    return;
  }
  controllers.push_back(id);
  spdlog::info("game controller \"{}\" connected", SDL_GameControllerName(controller));
}

void Window::CloseController(std::int32_t instanceId) {
  const auto open = std::find(controllers.begin(), controllers.end(), instanceId);
  if (open == controllers.end()) {
    return;
  }
  // The id goes even if SDL no longer knows the controller; otherwise the destructor's loop would
  // not end.
  controllers.erase(open);
  if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(instanceId)) {
    SDL_GameControllerClose(controller);
  }
  // A pad pulled out mid-turn must not leave the bus steering or the pedal down.
  Input::ReleaseGamepad();
}

void Window::Rumble(float strength, float seconds) {
  // Clamping comes first because a float outside the range of Uint16 has no defined conversion. A
  // strength of 0.5 gives 32767, and 0.25 seconds below gives 250 milliseconds.
  const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
  const auto milliseconds = static_cast<Uint32>(std::max(seconds, 0.0f) * 1000.0f);
  for (const std::int32_t id : controllers) {
    SDL_GameController* controller = SDL_GameControllerFromInstanceID(id);
    // A pad without motors says so; that is no fault of the player's.
    if (controller && SDL_GameControllerRumble(controller, level, level, milliseconds) != 0) {
      spdlog::debug("game controller {} does not rumble: {}", id, SDL_GetError());
    }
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
  drawableSize = {static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)};
  // A 1280x720 window with a 2560x1440 drawable gives a scale of 2, so a click at (100, 50)
  // becomes (200, 100).
  pointerScale = {static_cast<float>(pixelsWide) / static_cast<float>(pointsWide),
                  static_cast<float>(pixelsHigh) / static_cast<float>(pointsHigh)};
  // The canvases get the same pixel size, so layout, mouse and fingers share one unit.
  Canvas::SetScreenSize({static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)});
}

void Window::Present() {
  SDL_GL_SwapWindow(window);
}

}  // namespace platform
