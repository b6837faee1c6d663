/*
 * Turns a bare game object into a walker: a kinematic capsule, an animator and a small tree of
 * coloured parts hung on a body at the hips. The meshes are built once, on first use, and shared
 * by all figures, so walkers differ only in their transforms, colours and choice of headwear.
 * Dress hands the joints it creates to a WalkerGait, which poses them from then on. The gait looks
 * up its animator on the same object, so Dress adds the animator before it.
 */
#include "town/WalkerFigure.h"

#include <utility>

#include "platform/anim/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "town/MeshParts.h"
#include "town/PrimitiveMeshes.h"
#include "town/WalkerGait.h"

namespace busline {

namespace {

constexpr float kHeight = 1.75f;
constexpr float kRadius = 0.3f;
// The leg shape ends 0.95 below its joint (the shoe's centre 0.915 down plus half of its 0.07), so
// at this height the soles meet the ground; change one only with the other.
constexpr float kHipHeight = 0.95f;
constexpr float kShoulderHeight = 0.44f;  // above the hips
constexpr float kNeckHeight = 0.52f;
constexpr float kArmLength = 0.56f;  // from the shoulder to the wrist
// Wide enough that the swinging arms clear the torso.
constexpr float kHalfShoulders = 0.225f;
// The shoes are the trousers' colour darkened, so that a leg stays one shape of one draw.
constexpr float kShoeShade = 0.3f;
constexpr float kHalfHips = 0.1f;

constexpr auto kCoarse = PrimitiveMeshes::Smoothness::kCoarse;

// Each shape has its joint at its origin: the body at the hips, a limb at its shoulder or hip,
// the head at the neck, a hand at its wrist. Made once and shared by every walker. The face is
// the one part looked at closely; the rest is coarse.
struct Shapes {
  // Squeezed front to back to 0.65, so the chest is 0.34 wide but only about 0.22 deep.
  platform::MeshPtr torso =
      PrimitiveMeshes::Merged({{PrimitiveMeshes::Capsule(0.17f, 0.56f, kCoarse),
                                {0.0f, 0.26f, 0.0f},
                                {1.0f, 1.0f, 0.65f}}});
  platform::MeshPtr head = PrimitiveMeshes::Merged(
      {{PrimitiveMeshes::UnitCylinder(), {0.0f, 0.03f, 0.0f}, {0.09f, 0.1f, 0.09f}},
       {PrimitiveMeshes::UnitSphere(), {0.0f, 0.15f, 0.0f}, {0.2f, 0.24f, 0.22f}},
       {PrimitiveMeshes::UnitBox(), {0.0f, 0.14f, 0.11f}, {0.03f, 0.05f, 0.04f}}});
  platform::MeshPtr shortHair = PrimitiveMeshes::Merged(
      {{PrimitiveMeshes::UnitSphere(kCoarse), {0.0f, 0.2f, -0.015f}, {0.215f, 0.17f, 0.23f}}});
  platform::MeshPtr longHair = PrimitiveMeshes::Merged(
      {{PrimitiveMeshes::UnitSphere(kCoarse), {0.0f, 0.2f, -0.015f}, {0.215f, 0.17f, 0.23f}},
       {PrimitiveMeshes::UnitBox(), {0.0f, 0.09f, -0.08f}, {0.2f, 0.24f, 0.08f}}});
  platform::MeshPtr cap = PrimitiveMeshes::Merged(
      {{PrimitiveMeshes::UnitCylinder(), {0.0f, 0.23f, -0.005f}, {0.22f, 0.08f, 0.23f}},
       {PrimitiveMeshes::UnitBox(), {0.0f, 0.2f, 0.12f}, {0.18f, 0.015f, 0.09f}}});
  platform::MeshPtr arm = PrimitiveMeshes::Merged(
      {{PrimitiveMeshes::Capsule(0.05f, 0.58f, kCoarse), {0.0f, -0.27f, 0.0f}, glm::vec3(1.0f)}});
  platform::MeshPtr hand = PrimitiveMeshes::Merged(
      {{PrimitiveMeshes::UnitSphere(kCoarse), {0.0f, -0.04f, 0.01f}, {0.075f, 0.1f, 0.065f}}});
  platform::MeshPtr leg = PrimitiveMeshes::Merged(
      {{PrimitiveMeshes::Capsule(0.07f, 0.92f, kCoarse), {0.0f, -0.45f, 0.0f}, glm::vec3(1.0f)},
       {PrimitiveMeshes::UnitBox(),
        {0.0f, -0.915f, 0.045f},
        {0.105f, 0.07f, 0.25f},
        glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
        kShoeShade},
       {PrimitiveMeshes::UnitSphere(kCoarse),
        {0.0f, -0.9f, 0.16f},
        {0.105f, 0.09f, 0.09f},
        glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
        kShoeShade}});
};

const Shapes& Meshes() {
  // Built on the first call and kept until the program ends, so the references that Hair returns
  // stay valid.
  static const Shapes shapes;
  return shapes;
}

const platform::MeshPtr& Hair(PeopleBuilder::Headwear headwear) {
  switch (headwear) {
    case PeopleBuilder::Headwear::Cap:
      return Meshes().cap;
    case PeopleBuilder::Headwear::LongHair:
      return Meshes().longHair;
    // Short hair leaves the switch for the return below, which also answers a value outside the
    // enum.
    case PeopleBuilder::Headwear::ShortHair:
      break;
  }
  return Meshes().shortHair;
}

platform::Transform& Part(platform::Transform& parent, std::string name,
                          const platform::MeshPtr& mesh, glm::vec3 joint, glm::vec4 colour) {
  // The shapes are modelled in metres, so a part keeps a scale of one and does not stretch the
  // parts hung on it.
  return MeshParts::Add(parent, std::move(name), mesh, joint, glm::vec3(1.0f), colour)->transform();
}

}  // namespace

void WalkerFigure::Dress(platform::GameObject& walker, const PeopleBuilder::Outfit& outfit) {
  auto* capsule = walker.AddComponent<platform::CapsuleCollider>();
  capsule->radius = kRadius;
  capsule->height = kHeight;
  // Centred half its height up, so the foot of the capsule is at the walker's origin.
  capsule->center = {0.0f, kHeight / 2.0f, 0.0f};
  auto* body = walker.AddComponent<platform::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  walker.AddComponent<platform::Animator>();

  WalkerGait::Limbs limbs;
  limbs.body =
      &Part(walker.transform(), "Body", Meshes().torso, {0.0f, kHipHeight, 0.0f}, outfit.shirt);
  platform::Transform& head =
      Part(*limbs.body, "Head", Meshes().head, {0.0f, kNeckHeight, 0.0f}, outfit.skin);
  const glm::vec4 hairColour =
      outfit.headwear == PeopleBuilder::Headwear::Cap ? outfit.trousers : outfit.hair;
  Part(head, "Hair", Hair(outfit.headwear), glm::vec3(0.0f), hairColour);
  for (int side = 0; side < 2; ++side) {
    // Side 0 is the left, at negative x, which is the index order WalkerGait expects.
    const float sign = side == 0 ? -1.0f : 1.0f;
    const auto s = static_cast<std::size_t>(side);
    limbs.arms[s] = &Part(*limbs.body, side == 0 ? "ArmLeft" : "ArmRight", Meshes().arm,
                          {sign * kHalfShoulders, kShoulderHeight, 0.0f}, outfit.shirt);
    Part(*limbs.arms[s], "Hand", Meshes().hand, {0.0f, -kArmLength, 0.0f}, outfit.skin);
    // The legs hang from the body too, so when the gait lowers and tips the body the whole figure
    // goes down as one.
    limbs.legs[s] = &Part(*limbs.body, side == 0 ? "LegLeft" : "LegRight", Meshes().leg,
                          {sign * kHalfHips, 0.0f, 0.0f}, outfit.trousers);
  }
  auto* gait = walker.AddComponent<WalkerGait>();
  // WalkerGait's Awake asserts that limbs.body is set, so the limbs must be in place before it
  // runs.
  gait->limbs = limbs;
  gait->hipHeight = kHipHeight;
}

}  // namespace busline
