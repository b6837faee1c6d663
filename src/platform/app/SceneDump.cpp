/*
 * Walks the loaded scenes into one JSON tree and streams it to a file. Of brings the canvases up
 * to date first, then SceneObjects takes the active and the persistent scene in turn. AddObject
 * recurses through the transforms but appends to one flat array per scene, so the hierarchy
 * survives only in the paths.
 */
#include "platform/app/SceneDump.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

// Active, under a canvas that draws.
bool Shown(const GameObject& object) {
  const Canvas* canvas = object.GetComponentInParent<Canvas>();
  return object.activeInHierarchy() && canvas && canvas->isActiveAndEnabled();
}

nlohmann::json UiState(const GameObject& object) {
  nlohmann::json ui{{"shown", Shown(object)}};
  if (const Text* text = object.GetComponent<Text>()) {
    ui["text"] = text->text;
  }
  if (const Image* image = object.GetComponent<Image>();
      image && image->type == ImageType::Filled) {
    ui["fill"] = image->fillAmount();
  }
  if (const Button* button = object.GetComponent<Button>()) {
    ui["interactable"] = button->interactable;
    ui["pressable"] = button->Pressable();
  }
  return ui;
}

void AddObject(const GameObject& object, const std::string& parentPath, nlohmann::json& objects) {
  // A root comes with an empty parent path and so gets no leading "/": "HUD" with a child "Pause"
  // gives "HUD" and "HUD/Pause". Siblings of the same name share a path.
  const std::string path = parentPath.empty() ? object.name : parentPath + "/" + object.name;
  const glm::vec3 position = object.transform().position();
  nlohmann::json entry{{"path", path},
                       {"active", object.activeInHierarchy()},
                       {"tag", object.tag},
                       {"position", {position.x, position.y, position.z}}};
  if (object.GetComponent<RectTransform>()) {
    entry["ui"] = UiState(object);
  }
  // Added before the recursion, so a parent comes ahead of its descendants.
  objects.push_back(std::move(entry));
  for (const Transform* child : object.transform().Children()) {
    AddObject(child->gameObject(), path, objects);
  }
}

nlohmann::json SceneObjects(const Scene& scene) {
  nlohmann::json objects = nlohmann::json::array();
  for (const GameObject* root : scene.GetRootGameObjects()) {
    AddObject(*root, "", objects);
  }
  return {{"name", scene.name()}, {"objects", std::move(objects)}};
}

}  // namespace

nlohmann::json SceneDump::Of(Engine& engine) {
  // "pressable" reads the layout, which may be a frame old once the run has stopped.
  Canvas::ForceUpdateCanvases();
  // The inner braces make an array, since their elements are objects and not pairs led by a
  // string.
  return {{"scenes", {SceneObjects(engine.activeScene()), SceneObjects(engine.persistentScene())}}};
}

bool SceneDump::Write(Engine& engine, const std::filesystem::path& file, std::ostream& err) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // Replaced rather than refused: a text with broken UTF-8 must not cost the whole dump.
  out << Of(engine).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  // Closing flushes the buffer, so a failure that shows only then is still caught by the one test
  // below, as is a failed open.
  out.close();
  if (!out) {
    err << "busline: cannot write the scene dump \"" << file.string() << "\"\n";
    return false;
  }
  return true;
}

}  // namespace platform
