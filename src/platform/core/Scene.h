// A loaded scene: it owns its game objects. Objects of a scene still being built get their
// Awake and OnEnable when the scene becomes the active one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneLighting.h"

namespace platform {

class GameObject;
class Object;
class Transform;

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return sceneName; }
  int buildIndex() const { return index; }
  // Running: its objects receive lifecycle calls (false while a load is still building it).
  bool isLive() const { return live; }

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  std::vector<GameObject*> GetRootGameObjects() const;
  std::size_t objectCount() const { return objects.size(); }

  // Set by the scene's builder; the renderer reads the active scene's.
  SceneLighting lighting;
  // Frames a second the window holds to once the player has left it alone for a moment (0: the
  // run's own cap throughout). A screen of menus sets it, so that a menu left open does not keep
  // the machine busy drawing the same picture.
  int idleFrameRate = 0;

 private:
  friend class Engine;
  friend class GameObject;
  friend class Object;

  // Moves `object` and everything below it from its scene into this one.
  void Adopt(GameObject& object);
  std::unique_ptr<GameObject> Release(GameObject& object);
  // Moves every destroyed object out, in one pass however many there are.
  void ReleaseDestroyed(std::vector<std::unique_ptr<Object>>& released);

  // Kept across loads while the scene is still being built: moved to the persistent scene once
  // this scene has given its objects their Awake and OnEnable.
  std::vector<GameObject*> keptAcrossLoads;

  std::string sceneName;
  int index;
  bool live = false;
  std::vector<std::unique_ptr<GameObject>> objects;  // in creation order
};

}  // namespace platform
