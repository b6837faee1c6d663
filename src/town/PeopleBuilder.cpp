/*
 * Builds jointed figures out of primitive meshes and fills the passenger pools with them.
 * BuildPassengers makes a group object and calls Pool for each kind; Pool asks PassengerOutfit for
 * the colours, Figure for the body, and then adds the walking components switched off. Figure sets
 * up the collider, rigidbody and animator before AddBody hangs the limbs on a tree of joints and
 * hands those joints to a FigurePose. Joint objects carry no scale of their own; the drawn pieces
 * under them do, so a child joint never inherits a stretched shape.
 */
#include "town/PeopleBuilder.h"
#include "town/Palette.h"

#include <string>

#include <fmt/format.h>

#include "platform/anim/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "rides/MoveOutFromVehicle.h"
#include "rides/MoveTowardsDestination.h"
#include "rides/MoveTowardsVehicle.h"
#include "town/FigurePose.h"
#include "town/MeshParts.h"
#include "town/PrimitiveMeshes.h"
#include "town/SceneObjects.h"

namespace busline {

namespace {

// The capsule's height, close to the drawn one: the head joint sits at 0.95 + 0.05 + 0.5 = 1.5,
// and the hair's top is 0.255 above it, at 1.755.
constexpr float kFigureHeight = 1.75f;
constexpr float kFigureRadius = 0.3f;
// Has to agree with the leg offsets in AddLeg, or the shoes leave the ground or sink into it.
constexpr float kHipHeight = 0.95f;
constexpr float kHalfHips = 0.1f;
constexpr float kHalfShoulders = 0.21f;

// The limbs' shapes, the same for every figure and made once.
struct BodyMeshes {
  // Heights run from tip to tip and overlap at the joints. The upper arm, 0.32 long and hung at
  // -0.13, spans +0.03 to -0.29, while the forearm starts at -0.26, so the elbow shows no gap.
  platform::MeshPtr torso = PrimitiveMeshes::Capsule(0.17f, 0.54f);
  platform::MeshPtr upperArm = PrimitiveMeshes::Capsule(0.05f, 0.32f);
  platform::MeshPtr lowerArm = PrimitiveMeshes::Capsule(0.043f, 0.28f);
  platform::MeshPtr upperLeg = PrimitiveMeshes::Capsule(0.075f, 0.48f);
  platform::MeshPtr lowerLeg = PrimitiveMeshes::Capsule(0.06f, 0.46f);
};

// PrimitiveMeshes::Capsule builds a new mesh on each call. Keeping the set in a function's static
// makes it once, when the first figure is built, and lets all figures share it.
const BodyMeshes& Meshes() {
  static const BodyMeshes meshes;
  return meshes;
}

// An empty object used as a pivot: `at` is in the parent joint's space, and turning the result
// swings whatever hangs below it.
platform::Transform& Joint(platform::Transform& parent, std::string name, glm::vec3 at) {
  return SceneObjects::Child(parent.gameObject().scene(), std::move(name), parent, at)->transform();
}

void AddHead(platform::Transform& head, const PeopleBuilder::Outfit& outfit) {
  const platform::MeshPtr sphere = PrimitiveMeshes::UnitSphere();
  const platform::MeshPtr box = PrimitiveMeshes::UnitBox();
  MeshParts::Add(head, "Neck", PrimitiveMeshes::UnitCylinder(), {0.0f, 0.0f, 0.0f},
                 {0.09f, 0.1f, 0.09f}, outfit.skin);
  MeshParts::Add(head, "Face", sphere, {0.0f, 0.12f, 0.0f}, {0.2f, 0.24f, 0.22f}, outfit.skin);
  MeshParts::Add(head, "Nose", box, {0.0f, 0.11f, 0.11f}, {0.03f, 0.05f, 0.04f}, outfit.skin);
  switch (outfit.headwear) {
    case PeopleBuilder::Headwear::Cap:
      // No hair is drawn under a cap, so an outfit's hair colour has no effect here.
      MeshParts::Add(head, "Cap", PrimitiveMeshes::UnitCylinder(), {0.0f, 0.2f, -0.005f},
                     {0.22f, 0.08f, 0.23f}, outfit.trousers);
      MeshParts::Add(head, "Brim", box, {0.0f, 0.17f, 0.12f}, {0.18f, 0.015f, 0.09f},
                     outfit.trousers);
      break;
    case PeopleBuilder::Headwear::LongHair:
      MeshParts::Add(head, "LongHair", box, {0.0f, 0.06f, -0.08f}, {0.2f, 0.24f, 0.08f},
                     outfit.hair);
      // Long hair is the piece at the back plus the same crown as short hair; with a break here
      // the top of the head would stay bare.
      [[fallthrough]];
    case PeopleBuilder::Headwear::ShortHair:
      MeshParts::Add(head, "Hair", sphere, {0.0f, 0.17f, -0.015f}, {0.215f, 0.17f, 0.23f},
                     outfit.hair);
      break;
  }
}

// Side 0 is the left, at negative x, and 1 the right; the same number indexes the joint arrays.
// The sleeve and forearm are centred below their joints, so that they swing from the shoulder and
// the elbow.
void AddArm(platform::Transform& torso, int side, const PeopleBuilder::Outfit& outfit,
            FigurePose::Joints& joints) {
  const auto s = static_cast<std::size_t>(side);
  const float x = side == 0 ? -kHalfShoulders : kHalfShoulders;
  const char* name = side == 0 ? "Left" : "Right";
  platform::Transform& shoulder = Joint(torso, fmt::format("UpperArm{}", name), {x, 0.44f, 0.0f});
  MeshParts::Add(shoulder, "Sleeve", Meshes().upperArm, {0.0f, -0.13f, 0.0f}, glm::vec3(1.0f),
                 outfit.shirt);
  platform::Transform& elbow = Joint(shoulder, fmt::format("LowerArm{}", name), {0, -0.28f, 0});
  MeshParts::Add(elbow, "Forearm", Meshes().lowerArm, {0.0f, -0.12f, 0.0f}, glm::vec3(1.0f),
                 outfit.skin);
  MeshParts::Add(elbow, "Hand", PrimitiveMeshes::UnitSphere(), {0.0f, -0.27f, 0.01f},
                 {0.08f, 0.1f, 0.07f}, outfit.skin);
  joints.upperArms[s] = &shoulder;
  joints.lowerArms[s] = &elbow;
}

void AddLeg(platform::Transform& hips, int side, const PeopleBuilder::Outfit& outfit,
            FigurePose::Joints& joints) {
  const auto s = static_cast<std::size_t>(side);
  const float x = side == 0 ? -kHalfHips : kHalfHips;
  const char* name = side == 0 ? "Left" : "Right";
  platform::Transform& hip = Joint(hips, fmt::format("UpperLeg{}", name), {x, 0.0f, 0.0f});
  MeshParts::Add(hip, "Thigh", Meshes().upperLeg, {0.0f, -0.2f, 0.0f}, glm::vec3(1.0f),
                 outfit.trousers);
  platform::Transform& knee = Joint(hip, fmt::format("LowerLeg{}", name), {0.0f, -0.44f, 0.0f});
  MeshParts::Add(knee, "Shin", Meshes().lowerLeg, {0.0f, -0.22f, 0.0f}, glm::vec3(1.0f),
                 outfit.trousers);
  // The sole meets the ground: the knee is at 0.95 - 0.44 = 0.51, the shoe's centre at 0.51 -
  // 0.475 = 0.035, and half its height is 0.035.
  MeshParts::Add(knee, "Shoe", PrimitiveMeshes::UnitBox(), {0.0f, -0.475f, 0.04f},
                 {0.1f, 0.07f, 0.24f}, outfit.shoes);
  joints.upperLegs[s] = &hip;
  joints.lowerLegs[s] = &knee;
}

// Arms and head hang from the torso but legs from the hips, so leaning the torso carries the upper
// body and leaves the legs where they are.
void AddBody(platform::GameObject& figure, const PeopleBuilder::Outfit& outfit) {
  FigurePose::Joints joints;
  joints.hips = &Joint(figure.transform(), "Hips", {0.0f, kHipHeight, 0.0f});
  MeshParts::Add(*joints.hips, "Pelvis", PrimitiveMeshes::UnitBox(), {0.0f, 0.02f, 0.0f},
                 {0.32f, 0.16f, 0.2f}, outfit.trousers);
  joints.torso = &Joint(*joints.hips, "Torso", {0.0f, 0.05f, 0.0f});
  MeshParts::Add(*joints.torso, "Chest", Meshes().torso, {0.0f, 0.25f, 0.0f}, {1.0f, 1.0f, 0.65f},
                 outfit.shirt);
  joints.head = &Joint(*joints.torso, "Head", {0.0f, 0.5f, 0.0f});
  AddHead(*joints.head, outfit);
  for (int side = 0; side < 2; ++side) {
    AddArm(*joints.torso, side, outfit, joints);
    AddLeg(*joints.hips, side, outfit, joints);
  }
  auto* pose = figure.AddComponent<FigurePose>();
  // Comes after the loop, which fills in the arms and legs of both sides.
  pose->joints = joints;
  pose->hipHeight = kHipHeight;
  pose->legLength = kHipHeight;
}

// `kind` names the objects and also picks their outfits, so its spelling matters. A count of zero
// or less gives an empty pool.
std::vector<platform::Ref<platform::GameObject>> Pool(platform::Scene& scene,
                                                      platform::Transform& parent,
                                                      std::string_view kind, int count) {
  std::vector<platform::Ref<platform::GameObject>> pool;
  for (int i = 0; i < count; ++i) {
    platform::GameObject* passenger = PeopleBuilder::Figure(
        scene, fmt::format("{}{}", kind, i), &parent, PeopleBuilder::PassengerOutfit(kind, i));
    // The walkers wait for their point: boarding and stepping out enable them.
    passenger->AddComponent<MoveTowardsVehicle>()->SetEnabled(false);
    passenger->AddComponent<MoveOutFromVehicle>()->SetEnabled(false);
    passenger->AddComponent<MoveTowardsDestination>()->SetEnabled(false);
    pool.emplace_back(passenger);
  }
  return pool;
}

}  // namespace

platform::GameObject* PeopleBuilder::Figure(platform::Scene& scene, std::string name,
                                            platform::Transform* parent, const Outfit& outfit) {
  platform::GameObject* figure = SceneObjects::Create(scene, std::move(name), parent);
  // Switched off before anything is attached, so that a half-built figure is never active; the
  // caller turns it on.
  figure->SetActive(false);
  auto* capsule = figure->AddComponent<platform::CapsuleCollider>();
  capsule->radius = kFigureRadius;
  capsule->height = kFigureHeight;
  // The origin is at the feet: a centre at 0.875 makes the capsule reach from 0 to 1.75.
  capsule->center = {0.0f, kFigureHeight / 2.0f, 0.0f};
  auto* body = figure->AddComponent<platform::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  figure->AddComponent<platform::Animator>();
  AddBody(*figure, outfit);
  return figure;
}

PeopleBuilder::Outfit PeopleBuilder::PassengerOutfit(std::string_view kind, int index) {
  // Each pool starts at its own place in the colour lists, and steps through them at different
  // rates, so that neighbours in a pool and across pools rarely match.
  const std::size_t start = kind == "Female" ? 0u : kind == "Male" ? 4u : 8u;
  const auto turn = start + static_cast<std::size_t>(index);
  const Headwear headwear = kind == "Female" || (kind == "Companion" && index % 2 == 1)
                                ? Headwear::LongHair
                                : Headwear::ShortHair;
  // Fields are set by position and five of them share a type, so a swapped pair would still
  // compile. For "Male" 1 the turn is 5: skin 1, hair 16 % 4 = 0, shirt 10 % 7 = 3, trousers 6 % 4
  // = 2.
  return {Palette::Pick(Palette::kSkins, turn),
          Palette::Pick(Palette::kHair, turn * 3 + 1),
          Palette::Pick(Palette::kShirts, turn * 2),
          Palette::Pick(Palette::kTrousers, turn + 1),
          Palette::kShoes,
          headwear};
}

PeopleBuilder::Outfit PeopleBuilder::DriverUniform() {
  return {Palette::kSkins[1],        Palette::kHair[0], Palette::kUniformShirt,
          Palette::kUniformTrousers, Palette::kShoes,   Headwear::Cap};
}

PeopleBuilder::Pools PeopleBuilder::BuildPassengers(platform::Scene& scene,
                                                    const TownLayout::Passengers& counts) {
  Pools pools;
  platform::GameObject* group = SceneObjects::Create(scene, "Passengers");
  // Points at the group's transform, so it is valid only as long as that object exists.
  pools.parent = &group->transform();
  pools.female = Pool(scene, group->transform(), "Female", counts.female);
  pools.male = Pool(scene, group->transform(), "Male", counts.male);
  pools.companions = Pool(scene, group->transform(), "Companion", counts.companions);
  return pools;
}

}  // namespace busline
