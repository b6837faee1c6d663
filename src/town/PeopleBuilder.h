// The people of a driving scene: the passenger pools the dispatch draws from (with the
// companions who make up a point's second and later passengers) and the figures themselves.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "town/TownLayout.h"

namespace busline {

class PeopleBuilder {
 public:
  struct Pools {
    platform::Transform* parent = nullptr;  // where passengers go when they leave the bus
    std::vector<platform::Ref<platform::GameObject>> female;
    std::vector<platform::Ref<platform::GameObject>> male;
    std::vector<platform::Ref<platform::GameObject>> companions;
  };

  enum class Headwear { ShortHair, LongHair, Cap };

  // What a figure wears; the crowd is told apart by it.
  struct Outfit {
    glm::vec4 skin;
    glm::vec4 hair;
    glm::vec4 shirt;
    glm::vec4 trousers;
    glm::vec4 shoes;
    Headwear headwear = Headwear::ShortHair;
  };

  static Pools BuildPassengers(platform::Scene& scene, const TownLayout::Passengers& counts);
  // An inactive figure that stands, walks and takes a seat: a kinematic capsule with an
  // animator, so that it meets triggers without pushing anything, drawn as jointed limbs that
  // its FigurePose moves.
  static platform::GameObject* Figure(platform::Scene& scene, std::string name,
                                      platform::Transform* parent, const Outfit& outfit);

  // The `index`-th passenger of a pool of `kind` ("Female", "Male", "Companion").
  static Outfit PassengerOutfit(std::string_view kind, int index);
  static Outfit DriverUniform();
};

}  // namespace busline
