// The root of a UI tree, drawn over the whole screen. The tree is laid out in reference-resolution
// units and scaled to the screen by matching its width, its height or a blend of both.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Rect.h"

namespace platform {

class Graphic;

class Canvas : public Component {
 public:
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.0f;  // 0: scale with the width, 1: with the height, between: blend
  int sortingOrder = 0;             // a higher order is drawn over (and hit before) a lower one

  // A graphic as laid out last, in world space (screen pixels, origin bottom-left, y up).
  struct DrawItem {
    Ref<Graphic> graphic;  // empty once the graphic is destroyed
    Rect worldRect;
    Rect clip;  // the part of the screen it may be hit in (a scroll view hides the rest)
  };

  // Screen pixels per reference unit; 1 for a reference resolution that is not positive.
  float scaleFactor() const;
  // The canvas's extent in reference units.
  glm::vec2 size() const;
  // The graphics of active objects, back to front, as laid out last: what the renderer draws and
  // the pointer hits.
  const std::vector<DrawItem>& drawList() const { return items; }

  // The pixel size every canvas is drawn at; the window sets it, headless it stays 1280×720.
  static void SetScreenSize(glm::vec2 pixels);
  static glm::vec2 screenSize() { return screen; }
  // Screen pixels (origin top-left, y down) to UI world space (origin bottom-left, y up).
  static glm::vec2 ScreenToWorld(glm::vec2 screenPosition);
  static glm::vec2 WorldToScreen(glm::vec2 worldPosition);

  // Lays out every active canvas now, hidden objects included, so positions read right after a
  // change are current.
  static void ForceUpdateCanvases();
  // Lays out what every active canvas shows now, so that what is drawn and hit is current.
  static void UpdateShownLayouts();
  // Active canvases in drawing order: the last is drawn on top.
  static std::vector<Canvas*> ActiveCanvases();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // The renderer draws after LateUpdate and finds the layout current.
  void LateUpdate() override;

 private:
  friend class RectTransform;
  // What a layout of the tree is made from: the tree's stamp covers everything below the canvas.
  struct LayoutInputs {
    std::uint64_t treeStamp = 0;
    glm::vec2 screen{0.0f};
    glm::vec2 referenceResolution{0.0f};
    float matchWidthOrHeight = 0.0f;
    bool operator==(const LayoutInputs&) const = default;
  };

  void LayOutTree(bool shownOnly);
  LayoutInputs CurrentLayoutInputs() const;
  // Nothing the last layout was made from has changed, and it covered hidden objects if asked.
  bool LayoutCurrent(bool shownOnly) const;
  void KeepLayout(bool shownOnly);
  // The canvas object sits at the screen's centre, scaled from reference units to pixels.
  void PlaceOnScreen();

  static inline glm::vec2 screen{1280.0f, 720.0f};
  static inline std::vector<Canvas*> enabled;  // in the order they were enabled
  std::vector<DrawItem> items;
  std::optional<LayoutInputs> laidOut;  // none until the first layout
  bool laidOutHidden = false;           // the last layout covered hidden objects too
  mutable bool reportedBadResolution = false;
};

}  // namespace platform
