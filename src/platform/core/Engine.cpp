/*
 * Runs the frame loop and decides when scenes and components come alive, get their callbacks and
 * are freed. Frame() moves the clocks, then calls modules, hook lists, posted actions and routines
 * in a fixed order, leaving destroys and the scene switch until those passes are over. Components
 * enter through Register and Activate, wait in startQueue for their Start, and leave through
 * DestroyNow. Destroying has three stages: callbacks run first, SweepDestroyed collects the dead
 * objects into a graveyard, and Bury clears the engine's raw pointers before freeing them.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include <spdlog/spdlog.h>

#include "platform/core/Component.h"
#include "platform/core/EngineModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"

namespace platform {

namespace {
// In seconds: a step still runs when rounding leaves the accumulator a hair short of it.
constexpr double kFixedStepTolerance = 1e-9;
}  // namespace

Engine::Engine()
    : active(std::make_unique<Scene>("Untitled", -1)),
      persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  assert(!current && "Engine: only one engine may exist at a time");
  current = this;
  // Clocks and input are static, so values from an earlier engine in the same process would carry
  // over.
  Time::delta = Time::unscaledDelta = 0.0f;
  Time::scale = 1.0f;
  Time::gameTime = Time::realTime = 0.0;
  Time::frames = 0;
  Input::Reset();
  // Attach activates components only in a live scene, so both scenes must be live before the first
  // object is made.
  active->live = true;
  persistent->live = true;
}

// `current` stays set until the end because OnDisable and OnDestroy may still call
// Engine::Current(). The raw list in `modules` is emptied before the owned modules it points to
// are freed.
Engine::~Engine() {
  if (pendingLoad) {
    DestroyScene(*pendingLoad->scene);
    pendingLoad.reset();
  }
  DestroyScene(*active);
  DestroyScene(*persistent);
  modules.clear();
  while (!ownedModules.empty()) {  // the last added goes first: it may rely on earlier ones
    ownedModules.pop_back();
  }
  current = nullptr;
}

Engine& Engine::Current() {
  assert(current && "Engine::Current: no engine exists; create a platform::Engine first");
  return *current;
}

void Engine::Step(float dt) {
  Frame(dt);
}

// The microsecond taken off the end keeps rounding from adding a frame: 1 second at 0.25 is four
// frames. `dt` must be above zero, since AdvanceClocks adds nothing otherwise and the loop would
// not end.
void Engine::RunFor(float seconds, float dt) {
  const double end = Time::preciseRealtime() + seconds - 1e-6;
  while (Time::preciseRealtime() < end) {
    Frame(dt);
  }
}

// The condition is tested before the time limit, so one met by the very last frame still returns
// true, and one that holds at the start runs no frame.
bool Engine::RunUntil(const std::function<bool()>& done, float maxSeconds, float dt) {
  const double end = Time::preciseRealtime() + maxSeconds;
  while (!done()) {
    if (Time::preciseRealtime() >= end) {
      return false;
    }
    Frame(dt);
  }
  return true;
}

// The whole frame, top to bottom.
void Engine::Frame(float dt) {
  AdvanceClocks(dt);
  // 1. input
  for (EngineModule* module : modules) {
    module->SampleInput();
  }
  // Comes after the modules have fed their events, so that these count for this frame and not the
  // next.
  Input::Sample();
  // 2. fixed steps: FixedUpdate, then the physics world and its events
  RunFixedSteps();
  // 3. Start of new components, then Update
  RunPendingStarts();
  updates.Run();
  // 4. platform callbacks, then routines whose wait is over
  mainThread->RunPosted();
  // Runs after the posted actions, so a routine resumed now already sees what they changed.
  scheduler.ResumeReady();
  // 5.
  lateUpdates.Run();
  // 6. destroys, then scene loads
  ProcessDestroys();
  // Waiting until here means no hook pass is under way when the old scene's components go away.
  // Draw below then shows the new scene, before its first Start.
  ApplyPendingLoad();
  // 7.
  for (EngineModule* module : modules) {
    module->Draw();
  }
}

// Real time takes the whole frame, while the deltas are capped at kMaximumDeltaTime. After a long
// stall game time therefore falls behind real time instead of jumping, and fewer fixed steps pile
// up. A negative `dt` counts as zero.
void Engine::AdvanceClocks(float dt) {
  const float real = std::max(dt, 0.0f);
  ++Time::frames;
  Time::realTime += real;
  Time::unscaledDelta = std::min(real, Time::kMaximumDeltaTime);
  Time::delta = Time::unscaledDelta * Time::scale;
  Time::gameTime += Time::delta;
}

void Engine::RunFixedSteps() {
  const float frameDelta = Time::delta;
  fixedAccumulator += frameDelta;
  while (fixedAccumulator + kFixedStepTolerance >= Time::fixedDelta) {
    fixedAccumulator -= Time::fixedDelta;
    RunPendingStarts();
    // Code in FixedUpdate reads the step's length from Time::delta; the frame's own delta is put
    // back after the loop.
    Time::delta = Time::fixedDelta;
    fixedUpdates.Run();
    for (EngineModule* module : modules) {
      module->FixedStep(Time::fixedDelta);
    }
  }
  Time::delta = frameDelta;
}

void Engine::RunPendingStarts() {
  if (startQueue.empty()) {
    return;
  }
  // A component switched off before its Start leaves the queue; switching it on queues it again.
  const std::size_t count = startQueue.size();
  // The count is taken beforehand, so a component queued by some Start waits for the next call.
  // Going by index matters because such a push may reallocate the vector.
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = startQueue[i];
    if (!component) {
      continue;
    }
    // The slot and the flag are cleared before Start runs, so the component can be queued afresh
    // from inside a callback.
    startQueue[i] = nullptr;
    component->startQueued = false;
    if (component->Runs()) {
      component->started = true;
      component->Start();
    }
  }
  std::erase(startQueue, nullptr);
}

// Modules are called in the order they were added, and FindModule returns the first match in that
// order.
void Engine::AddModule(EngineModule* module) {
  modules.push_back(module);
}

void Engine::RemoveModule(EngineModule* module) {
  std::erase(modules, module);
}

void Engine::Post(std::function<void()> action) {
  mainThread->Post(std::move(action));
}

// Shares the async path, then drops the operation, which tells ApplyPendingLoad to build the scene
// in one go. Comparing entries protects an earlier async request when `entry` is null and nothing
// new was queued.
void Engine::LoadScene(const SceneEntry* entry, std::string_view requested) {
  LoadSceneAsync(entry, requested);
  if (pendingLoad && pendingLoad->entry == entry) {
    pendingLoad->operation.reset();
  }
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const SceneEntry* entry,
                                                       std::string_view requested) {
  if (!entry) {
    spdlog::error("scene \"{}\" does not exist; the load is ignored", requested);
    missing.emplace_back(requested);
    return nullptr;
  }
  if (pendingLoad) {  // the newer request wins
    // Components register with the engine even in a scene that is still being built, so it must be
    // taken apart here before it is freed. They were never awoken and get no OnDestroy.
    DestroyScene(*pendingLoad->scene);
    pendingLoad.reset();
  }
  // Moved in: clang takes a nested struct with member initialisers for not default-constructible.
  pendingLoad.emplace(PendingLoad{});
  pendingLoad->entry = entry;
  pendingLoad->scene = std::make_unique<Scene>(entry->name, entry->buildIndex);
  // The scene is not live yet, so the builder can add and set up components without triggering
  // Awake.
  pendingLoad->build.emplace(entry->builder(*pendingLoad->scene));
  pendingLoad->operation = std::make_shared<AsyncOperation>();
  return pendingLoad->operation;
}

// A plain load finishes within this call. An async one takes one build step per frame and reports
// at most 0.9 until the switch: a build at 0.5 shows 0.45. With allowSceneActivation off, the
// built scene waits here.
void Engine::ApplyPendingLoad() {
  if (!pendingLoad) {
    return;
  }
  std::shared_ptr<AsyncOperation> operation = pendingLoad->operation;
  if (!operation) {
    pendingLoad->build->RunToEnd();
  } else {
    const bool built = pendingLoad->build->Step();
    operation->currentProgress =
        0.9f * (built ? 1.0f : std::clamp(pendingLoad->build->progress(), 0.0f, 1.0f));
    if (!built || !operation->allowSceneActivation) {
      return;
    }
  }
  // The request is cleared before the switch, so a load asked for by an Awake in the new scene is
  // kept as a new request. The local `operation` outlives the reset.
  std::unique_ptr<Scene> scene = std::move(pendingLoad->scene);
  pendingLoad.reset();
  SwitchTo(std::move(scene));
  if (operation) {
    operation->currentProgress = 1.0f;
    operation->done = true;
  }
}

void Engine::SwitchTo(std::unique_ptr<Scene> scene) {
  // The old scene is still the active one while its OnDisable and OnDestroy run.
  DestroyScene(*active);
  active = std::move(scene);
  active->live = true;
  // Awake and OnEnable of every object of the new scene, in creation order; Start follows in
  // the next frame, before any Update. Objects may leave the scene meanwhile (kept across
  // loads), hence the snapshot of weak references.
  std::vector<ObjectHandle> created;
  created.reserve(active->objects.size());
  for (const auto& object : active->objects) {
    created.push_back(object->Handle());
  }
  for (ObjectHandle handle : created) {
    auto* object = static_cast<GameObject*>(ObjectRegistry::Resolve(handle));
    if (object && !object->destroyed && object->activeInTree) {
      object->SendActivation();
    }
  }
  // Kept objects move to the persistent scene only after their Awake, which ran as part of the new
  // scene.
  for (GameObject* kept : std::exchange(active->keptAcrossLoads, {})) {
    if (!kept->IsDestroyed()) {
      persistent->Adopt(*kept);
    }
  }
  loaded.Invoke(*active);
}

void Engine::Register(Component& component) {
  component.creationIndex = componentsCreated++;
  components.push_back(&component);
}

// Awake runs once, at the first activation, even for a disabled component. It may disable or
// deactivate things, so the conditions for OnEnable are read after it.
void Engine::Activate(Component& component) {
  if (component.destroyed) {
    return;
  }
  if (!component.awoken) {
    component.awoken = true;
    component.Awake();
  }
  GameObject& owner = *component.owner;
  if (component.enabledFlag && !component.enableSent && !component.destroyed &&
      owner.activeInTree && !owner.destroyed) {
    // Set before the callback, so a nested call cannot send OnEnable twice, and SendDisable can
    // pair each OnEnable with one OnDisable.
    component.enableSent = true;
    if (!component.started && !component.startQueued) {
      component.startQueued = true;
      startQueue.push_back(&component);
    }
    for (HookList* list : {&fixedUpdates, &updates, &lateUpdates}) {
      list->Join(component);
    }
    component.OnEnable();
  }
}

void Engine::Deactivate(Component& component) {
  SendDisable(component);
  scheduler.StopAllOf(component, true, false);
}

void Engine::SendDisable(Component& component) {
  if (!component.enableSent) {
    return;
  }
  component.enableSent = false;
  for (HookList* list : {&fixedUpdates, &updates, &lateUpdates}) {
    list->Leave();
  }
  component.OnDisable();
}

// Stores a handle, since the object may already be freed along with a parent when its turn comes.
void Engine::QueueDestroy(Object& object) {
  destroyQueue.push_back(object.Handle());
}

void Engine::ProcessDestroys() {
  if (destroyQueue.empty()) {
    return;
  }
  std::vector<std::unique_ptr<Object>> graveyard;
  while (!destroyQueue.empty()) {  // OnDestroy may destroy more
    // The batch is taken out first, so destroys requested by OnDestroy land in a fresh list for
    // the next round. Stale handles resolve to null and match neither cast.
    for (ObjectHandle handle : std::exchange(destroyQueue, {})) {
      Object* object = ObjectRegistry::Resolve(handle);
      if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        DestroyNow(*gameObject);
      } else if (auto* component = dynamic_cast<Component*>(object)) {
        DestroyNow(*component, graveyard);
      }
    }
  }
  SweepDestroyed(graveyard);
  Bury(graveyard);
}

// Marks the whole subtree destroyed before any callback, so Activate no longer enables its
// components. Every OnDisable is then sent before the first OnDestroy. Memory is kept until the
// sweep and Bury.
void Engine::DestroyNow(GameObject& object) {
  if (object.destroyed) {
    return;
  }
  std::vector<GameObject*> subtree{&object};
  // The vector grows while it is walked, which visits the tree level by level without recursion.
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    subtree[i]->destroyed = true;
    for (Transform* child : subtree[i]->transform().Children()) {
      subtree.push_back(&child->gameObject());
    }
  }
  for (GameObject* member : subtree) {
    for (const auto& component : member->components) {
      SendDisable(*component);
      scheduler.StopAllOf(*component, true, true);
    }
  }
  for (GameObject* member : subtree) {
    for (const auto& component : member->components) {
      if (!component->destroyed) {
        component->destroyed = true;
        if (component->awoken) {
          component->OnDestroy();
        }
      }
    }
  }
  // Only the root is detached, from a parent that may live on; the rest of the subtree goes away
  // together.
  object.transform().DetachFromParent();
  scenesToSweep.push_back(&object.scene());
}

// Scenes give up their destroyed objects in one pass each: a scene of thousands going away
// would otherwise search and shift its list once per object.
void Engine::SweepDestroyed(std::vector<std::unique_ptr<Object>>& graveyard) {
  std::sort(scenesToSweep.begin(), scenesToSweep.end());
  // unique drops only equal neighbours, hence the sort: A, B, A becomes A, B.
  scenesToSweep.erase(std::unique(scenesToSweep.begin(), scenesToSweep.end()), scenesToSweep.end());
  for (Scene* scene : std::exchange(scenesToSweep, {})) {
    scene->ReleaseDestroyed(graveyard);
  }
}

void Engine::DestroyNow(Component& component, std::vector<std::unique_ptr<Object>>& graveyard) {
  if (component.destroyed) {
    return;
  }
  SendDisable(component);
  scheduler.StopAllOf(component, true, true);
  component.destroyed = true;
  if (component.awoken) {
    component.OnDestroy();
  }
  auto& owned = component.owner->components;
  auto it = std::find_if(owned.begin(), owned.end(),
                         [&](const auto& candidate) { return candidate.get() == &component; });
  // Ownership moves to the graveyard because the engine's lists still point at the component until
  // Bury has cleaned them.
  graveyard.push_back(std::move(*it));
  owned.erase(it);
  component.owner->lookup.Forget();
}

void Engine::DestroyScene(Scene& scene) {
  std::vector<std::unique_ptr<Object>> graveyard;
  while (!scene.objects.empty()) {  // callbacks may create objects while the scene goes away
    const std::vector<GameObject*> roots = scene.GetRootGameObjects();
    assert(!roots.empty() && "Engine: a scene holds objects but no root");
    for (GameObject* root : roots) {
      DestroyNow(*root);
    }
    // Must stay inside the loop: destroyed objects leave `scene.objects` here, and no pointer to
    // the scene may remain in scenesToSweep once its owner frees it.
    SweepDestroyed(graveyard);
  }
  Bury(graveyard);
}

// The lists are cleaned first because the test reads each component's flag, which needs the memory
// that `graveyard.clear()` frees. Null entries are slots RunPendingStarts has emptied.
void Engine::Bury(std::vector<std::unique_ptr<Object>>& graveyard) {
  const auto isDestroyed = [](const Component* component) {
    return component && component->destroyed;
  };
  std::erase_if(components, isDestroyed);
  std::erase_if(startQueue, isDestroyed);
  for (HookList* list : {&fixedUpdates, &updates, &lateUpdates}) {
    list->DropDestroyed();
  }
  graveyard.clear();
}

// Leaves out components of a scene still being built. A disabled component on an active object
// does count.
bool Engine::IsFindable(const Component& component) {
  const GameObject& owner = *component.owner;
  return !component.destroyed && !owner.destroyed && owner.activeInTree && owner.scene().live;
}

}  // namespace platform
