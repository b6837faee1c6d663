/*
 * Creates the one shared asset on the first call; later calls return the same object.
 */
#include "state/SpawnManagerScriptableObject.h"

namespace busline {

SpawnManagerScriptableObject& SpawnManagerScriptableObject::Asset() {
  static SpawnManagerScriptableObject asset = DesignerValues();
  return asset;
}

}  // namespace busline
