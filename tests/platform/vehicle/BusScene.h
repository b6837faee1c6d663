// A bus as the scenes build it, on a flat triangle-mesh road of square tiles whose seams run
// like the town's junctions. Header-only so that the vehicle benchmark builds the same scene.
#pragma once

#include <cmath>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Mesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DrivingControls.h"

namespace platform::vehicletest {

// Tiles of `tile` metres over [-half, half]² at height 0, two triangles each.
inline GameObject* MakeRoad(float half = 1000.0f, float tile = 20.0f) {
  auto mesh = std::make_shared<Mesh>();
  const int tiles = static_cast<int>(std::round(2.0f * half / tile));
  for (int i = 0; i < tiles; ++i) {
    for (int j = 0; j < tiles; ++j) {
      const float x0 = -half + static_cast<float>(i) * tile;
      const float z0 = -half + static_cast<float>(j) * tile;
      const auto first = static_cast<std::uint32_t>(mesh->vertices.size());
      mesh->vertices.insert(mesh->vertices.end(), {{x0, 0.0f, z0},
                                                   {x0, 0.0f, z0 + tile},
                                                   {x0 + tile, 0.0f, z0 + tile},
                                                   {x0 + tile, 0.0f, z0}});
      mesh->indices.insert(mesh->indices.end(),
                           {first, first + 1, first + 2, first, first + 2, first + 3});
    }
  }
  GameObject* road = GameObject::Create("road");
  road->AddComponent<MeshCollider>()->sharedMesh = mesh;
  return road;
}

struct Bus {
  GameObject* root;
  Rigidbody* body;
  CarController* car;
  DrivingControls* controls;
};

// A 12 m, 10 t bus standing with its origin on the ground at `position`.
inline Bus MakeBus(const glm::vec3& position = glm::vec3(0.0f), float headingDegrees = 0.0f) {
  GameObject* root = GameObject::Create("bus");
  root->tag = "Player";
  root->transform().SetPositionAndRotation(
      position, glm::angleAxis(glm::radians(headingDegrees), glm::vec3(0, 1, 0)));
  auto* body = root->AddComponent<Rigidbody>();
  body->mass = 10000.0f;
  body->centerOfMass = {0.0f, 1.0f, 0.0f};
  auto* hull = root->AddComponent<BoxCollider>();
  hull->size = {2.5f, 2.8f, 12.0f};
  hull->center = {0.0f, 2.0f, 0.4f};
  auto* controls = root->AddComponent<DrivingControls>();
  auto* car = root->AddComponent<CarController>();
  car->controls = controls;
  return {root, body, car, controls};
}

}  // namespace platform::vehicletest
