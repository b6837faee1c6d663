// The frame loop and the owner of scenes, components and routines. One engine exists at a time;
// the app runs it with real frame times, a test steps it headless with a fixed one.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/EngineModule.h"
#include "platform/core/Event.h"
#include "platform/core/HookList.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneBuild.h"
#include "platform/core/SceneCatalog.h"

namespace platform {

class Component;
class GameObject;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool Exists() { return current != nullptr; }

  // One frame with the real frame time `dt`, in the order written out in Frame().
  void Step(float dt);
  void RunFor(float seconds, float dt = 1.0f / 60.0f);
  // Steps until `done` holds (true) or `maxSeconds` of real time pass (false).
  bool RunUntil(const std::function<bool()>& done, float maxSeconds, float dt = 1.0f / 60.0f);

  // The module is kept by the caller, who removes it before it goes away.
  void AddModule(EngineModule* module);
  void RemoveModule(EngineModule* module);
  // A module owned by the engine: it outlives every scene object (colliders still unregister
  // from the physics world during shutdown) and goes away last.
  template <class T, class... Args>
  T& EmplaceModule(Args&&... args) {
    auto module = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *module;
    ownedModules.push_back(std::move(module));
    AddModule(&added);
    return added;
  }
  template <class T>
  T* FindModule() const {
    for (EngineModule* module : modules) {
      if (auto* match = dynamic_cast<T*>(module)) {
        return match;
      }
    }
    return nullptr;
  }

  // Runs `action` on the main thread before the routines of the next frame; callable from any
  // thread (platform callbacks arrive this way).
  void Post(std::function<void()> action);
  // For a worker that may outlive this engine: what it posts after the engine is gone is dropped.
  MainThreadQueue::Handle MainThread() const { return MainThreadQueue::Handle(mainThread); }

  SceneCatalog& catalog() { return scenes; }
  Scene& activeScene() { return *active; }
  Scene& persistentScene() { return *persistent; }
  RoutineScheduler& routines() { return scheduler; }

  void LoadScene(const SceneEntry* entry, std::string_view requested);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const SceneEntry* entry,
                                                 std::string_view requested);
  // Names of scenes that were asked for but are not in the catalog.
  const std::vector<std::string>& missingScenes() const { return missing; }
  void ForgetMissingScenes() { missing.clear(); }
  // The game asked to end (its exit button); the app loop and the headless runner stop after
  // the frame.
  void RequestQuit() { quit = true; }
  bool quitRequested() const { return quit; }
  Event<>& unloadUnusedAssetsRequested() { return unloadUnusedAssets; }
  Event<Scene&>& sceneLoaded() { return loaded; }

  // Components of active objects in every scene, in creation order.
  template <class T>
  T* FindObjectOfType() const {
    for (Component* component : components) {
      if (auto* match = dynamic_cast<T*>(component); match && IsFindable(*component)) {
        return match;
      }
    }
    return nullptr;
  }

 private:
  friend class GameObject;
  friend class Component;
  friend class Object;

  struct PendingLoad {
    const SceneEntry* entry = nullptr;
    std::unique_ptr<Scene> scene;
    std::optional<SceneBuild> build;
    std::shared_ptr<AsyncOperation> operation;  // empty for a plain load
  };

  void Frame(float dt);
  void AdvanceClocks(float dt);
  void RunFixedSteps();
  void RunPendingStarts();
  void ApplyPendingLoad();
  void SwitchTo(std::unique_ptr<Scene> scene);

  // Lifecycle plumbing used by GameObject and Component.
  void Register(Component& component);
  void Activate(Component& component);
  void Deactivate(Component& component);
  void SendDisable(Component& component);
  void QueueDestroy(Object& object);
  void ProcessDestroys();
  void DestroyNow(GameObject& object);
  void SweepDestroyed(std::vector<std::unique_ptr<Object>>& graveyard);
  void DestroyNow(Component& component, std::vector<std::unique_ptr<Object>>& graveyard);
  void DestroyScene(Scene& scene);
  void Bury(std::vector<std::unique_ptr<Object>>& graveyard);
  static bool IsFindable(const Component& component);

  static inline Engine* current = nullptr;

  SceneCatalog scenes;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  std::optional<PendingLoad> pendingLoad;
  std::vector<Component*> components;
  std::vector<Component*> startQueue;
  HookList fixedUpdates{ComponentHook::FixedUpdate};
  HookList updates{ComponentHook::Update};
  HookList lateUpdates{ComponentHook::LateUpdate};
  std::uint64_t componentsCreated = 0;
  std::vector<ObjectHandle> destroyQueue;
  std::vector<Scene*> scenesToSweep;  // scenes holding objects destroyed but not yet released
  std::vector<EngineModule*> modules;
  std::vector<std::unique_ptr<EngineModule>> ownedModules;
  RoutineScheduler scheduler;
  double fixedAccumulator = 0.0;
  std::shared_ptr<MainThreadQueue> mainThread = std::make_shared<MainThreadQueue>();
  std::vector<std::string> missing;
  bool quit = false;
  Event<> unloadUnusedAssets;
  Event<Scene&> loaded;
};

}  // namespace platform
