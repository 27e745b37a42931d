/*
 * Builds the six wearable suit sets for one finished rig. BuildSuitSets describes each set as
 * lists of pieces; Suit turns these into four parts, in the order torso, hands, legs and helmet,
 * and BuildPart fits the pieces to the rig's build and attaches them to its bones. Covers then
 * walks the same four slots and records which bare body shapes each part stands in for. The rig
 * must be complete first, because both steps read its bones and shapes. All parts start inactive.
 */
#include "content/robot/robot_suits.h"

#include <fmt/format.h>

#include <initializer_list>

#include "content/robot/bone_follower.h"
#include "content/robot/robot_shapes.h"
#include "content/robot/suit_cover.h"

namespace content::robot {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

enum class On { Chest, Head, LeftForearm, RightForearm, LeftThigh, RightThigh, LeftShin, RightShin };

// Offsets and scales are written for a build of 1 and pass through Fitted before use.
struct Piece {
    On bone;
    Primitive shape;
    Vector3 offset;  // in the bone's space
    Vector3 scale;
    Color colour;
    Vector3 euler{0, 0, 0};
};

// A value outside the enum falls back to the chest.
GameObject* BoneOf(const RigBones& rig, On on) {
    switch (on) {
        case On::Chest:
            return rig.chest;
        case On::Head:
            return rig.head;
        case On::LeftForearm:
            return rig.leftForearm;
        case On::RightForearm:
            return rig.rightForearm;
        case On::LeftThigh:
            return rig.leftThigh;
        case On::RightThigh:
            return rig.rightThigh;
        case On::LeftShin:
            return rig.leftShin;
        case On::RightShin:
            return rig.rightShin;
    }
    return rig.chest;
}

// A piece in the proportions of the rig's build, as the bare body piece under it.
Piece Fitted(const BodyBuild& b, Piece p) {
    // The same axes are stretched as on the bare body: just the width on the chest, width and
    // depth on limbs, and nothing on the head. In generation 2 the tank's 0.74 plate becomes about
    // 0.90 wide and still clears the torso's 0.76. If the body's scaling changes, this must
    // follow.
    if (p.bone == On::Chest) {
        p.offset.x *= b.chest;
        p.scale.x *= b.chest;
    } else if (p.bone != On::Head) {
        p.offset.x *= b.limb;
        p.offset.z *= b.limb;
        p.scale.x *= b.limb;
        p.scale.z *= b.limb;
    }
    return p;
}

// A part on one bone is parented to it; a part spread over several bones rides them piece by piece.
GameObject* BuildPart(const RigBones& rig, const std::string& name, bool onOneBone,
                      std::initializer_list<Piece> pieces) {
    // The first piece names the bone for a part on one bone, so the list must not be empty and its
    // pieces must all belong to that bone. A spread part hangs on the model root, since no single
    // bone could carry both its sides.
    GameObject* holder = onOneBone ? BoneOf(rig, pieces.begin()->bone) : rig.model;
    GameObject* part = Node(name, holder, {0, 0, 0});
    int i = 0;
    for (const Piece& fitted : pieces) {
        const Piece p = Fitted(rig.build, fitted);
        // The number follows the order of the list, giving names such as "Suit1_Legs_2".
        const std::string pieceName = fmt::format("{}_{}", name, i++);
        if (onOneBone) {
            Shape(pieceName, part, p.shape, p.offset, p.scale, p.colour, p.euler);
            continue;
        }
        // The shape is created at the origin without rotation, because the follower is given the
        // bone, offset and rotation to place it with.
        GameObject* shape = Shape(pieceName, part, p.shape, {0, 0, 0}, p.scale, p.colour);
        auto* follower = shape->AddComponent<BoneFollower>();
        follower->bone = BoneOf(rig, p.bone)->transform();
        follower->offset = p.offset;
        follower->rotation = engine::Quaternion::Euler(p.euler);
    }
    // Building a set does not put it on: a part stays hidden until it is activated.
    part->SetActive(false);
    return part;
}

// The order of the four parts is a contract with Covers, which finds them by index. Hands and legs
// have pieces on both sides and so ride several bones, while torso and helmet each sit on one. The
// names must begin with "Suit", the prefix by which FindBare tells suit parts from the body.
game::SuitPart Suit(const RigBones& rig, int set, std::initializer_list<Piece> torso,
                    std::initializer_list<Piece> hands, std::initializer_list<Piece> legs,
                    std::initializer_list<Piece> helmet) {
    game::SuitPart suit;
    suit.suitPartList.push_back(BuildPart(rig, fmt::format("Suit{}_Torso", set), true, torso));
    suit.suitPartList.push_back(BuildPart(rig, fmt::format("Suit{}_Hands", set), false, hands));
    suit.suitPartList.push_back(BuildPart(rig, fmt::format("Suit{}_Legs", set), false, legs));
    suit.suitPartList.push_back(BuildPart(rig, fmt::format("Suit{}_Helmet", set), true, helmet));
    return suit;
}

// The bare body shapes of that name on the rig (both sides for limbs), suit parts left out.
void FindBare(engine::Transform* t, const std::string& name,
              std::vector<engine::Ref<engine::MeshRenderer>>& out) {
    for (engine::Transform* child : t->children()) {
        GameObject* go = child->gameObject();
        // Torso and helmet parts hang inside the skeleton, so the search meets them. Skipping
        // before the recursion leaves out the whole branch below them as well.
        if (go->name.rfind("Suit", 0) == 0) continue;
        if (go->name == name)
            if (auto* r = go->GetComponent<engine::MeshRenderer>()) out.push_back(r);
        // The search goes on below and beside a match, so a name used on both sides, such as
        // "Hand", yields both renderers.
        FindBare(child, name, out);
    }
}

// Which bare shapes each slot's part of a set stands in for, slot by slot.
void Covers(const RigBones& rig, const game::SuitPart& set,
            std::initializer_list<std::initializer_list<const char*>> slots) {
    size_t slot = 0;
    for (const auto& names : slots) {
        // The slot advances before the empty check, so an empty list still uses up its place.
        // There may be no more lists than the set has parts.
        GameObject* part = set.suitPartList[slot++].get();
        if (names.size() == 0) continue;
        auto* cover = part->AddComponent<SuitCover>();
        cover->model = rig.model;
        // A name that is missing from this rig adds nothing, so one list can serve all
        // generations: "ShoulderPadL" exists in generation 1 alone.
        for (const char* name : names) FindBare(rig.model->transform(), name, cover->covered);
    }
}

}  // namespace

// A set's place in the returned vector is its number, so the sets must be added in the order of
// the numbers passed to Suit.
std::vector<game::SuitPart> BuildSuitSets(const RigBones& rig) {
    using P = Primitive;
    std::vector<game::SuitPart> sets;

    // 0 Scout: light blue plates and a visor.
    const Color blue(0.15f, 0.45f, 0.95f), visor(0.5f, 0.95f, 1.f), darkBlue(0.08f, 0.2f, 0.45f);
    // The two chest boxes meet at height -0.16: the plate reaches 0.2 down from 0.04, and the dark
    // strip 0.04 up from -0.2. Moving one alone opens a gap.
    sets.push_back(Suit(rig, 0,
                        {{On::Chest, P::Box, {0, 0.04f, 0.02f}, {0.68f, 0.4f, 0.4f}, blue},
                         {On::Chest, P::Box, {0, -0.2f, 0}, {0.56f, 0.08f, 0.34f}, darkBlue}},
                        {{On::RightForearm, P::Box, {0, -0.16f, 0}, {0.2f, 0.22f, 0.2f}, blue},
                         {On::LeftForearm, P::Box, {0, -0.16f, 0}, {0.2f, 0.22f, 0.2f}, blue}},
                        {{On::RightShin, P::Box, {0, -0.18f, 0.01f}, {0.22f, 0.3f, 0.22f}, blue},
                         {On::LeftShin, P::Box, {0, -0.18f, 0.01f}, {0.22f, 0.3f, 0.22f}, blue}},
                        {{On::Head, P::Box, {0, 0.14f, 0}, {0.38f, 0.24f, 0.36f}, blue},
                         {On::Head, P::Box, {0, 0.12f, 0.18f}, {0.3f, 0.07f, 0.03f}, visor}}));
    // The gloves and boots are wider than the limbs inside them, so those slots cover nothing. The
    // head box encloses the skull, which is listed together with the eyes.
    Covers(rig, sets.back(), {{"Torso"}, {}, {}, {"Skull", "Eyes"}});

    // 1 Tank: bulky red armour, pauldrons, big fists and a dome.
    const Color red(0.85f, 0.15f, 0.12f), steel(0.3f, 0.3f, 0.32f);
    // The steel pauldrons belong to the chest, so they do not swing with the arms as the bare
    // shoulder marks do. Their offset of 0.44 follows the chest factor, reaching about 0.54 in
    // generation 2.
    sets.push_back(Suit(rig, 1,
                        {{On::Chest, P::Box, {0, 0.02f, 0}, {0.74f, 0.54f, 0.48f}, red},
                         {On::Chest, P::Box, {0.44f, 0.27f, 0}, {0.26f, 0.14f, 0.34f}, steel},
                         {On::Chest, P::Box, {-0.44f, 0.27f, 0}, {0.26f, 0.14f, 0.34f}, steel}},
                        {{On::RightForearm, P::Cylinder, {0, -0.3f, 0.02f}, {0.28f, 0.2f, 0.28f}, red},
                         {On::LeftForearm, P::Cylinder, {0, -0.3f, 0.02f}, {0.28f, 0.2f, 0.28f}, red}},
                        {{On::RightThigh, P::Box, {0, -0.2f, 0}, {0.26f, 0.36f, 0.28f}, red},
                         {On::LeftThigh, P::Box, {0, -0.2f, 0}, {0.26f, 0.36f, 0.28f}, red},
                         {On::RightShin, P::Box, {0, -0.24f, 0}, {0.24f, 0.3f, 0.26f}, steel},
                         {On::LeftShin, P::Box, {0, -0.24f, 0}, {0.24f, 0.3f, 0.26f}, steel}},
                        {{On::Head, P::Sphere, {0, 0.14f, 0}, {0.46f, 0.42f, 0.46f}, red},
                         {On::Head, P::Box, {0, 0.1f, 0.2f}, {0.28f, 0.05f, 0.04f}, steel}}));
    // The tank's own pauldrons stand in for the shoulder marks of the later generations.
    Covers(rig, sets.back(),
           {{"Torso", "ShoulderPadL", "ShoulderPadR", "PauldronL", "PauldronR", "PauldronLSpike_0",
             "PauldronLSpike_1", "PauldronRSpike_0", "PauldronRSpike_1"},
            {},
            {},
            {"Skull", "Eyes"}});

    // 2 Ninja: slim purple wraps, forearm blades and a horned hood.
    const Color purple(0.38f, 0.12f, 0.55f), blade(0.85f, 0.85f, 0.9f), sash(0.1f, 0.05f, 0.12f);
    // The blades are long in z, across the forearm, so they point forward while the arm hangs. The
    // sash is a thin upright strip in front of the chest, tilted 35 degrees about z.
    sets.push_back(Suit(rig, 2,
                        {{On::Chest, P::Box, {0, 0.02f, 0}, {0.58f, 0.46f, 0.34f}, purple},
                         {On::Chest, P::Box, {0, 0, 0.18f}, {0.1f, 0.5f, 0.02f}, sash, {0, 0, 35}}},
                        {{On::RightForearm, P::Box, {0.06f, -0.2f, 0.2f}, {0.03f, 0.05f, 0.5f}, blade},
                         {On::LeftForearm, P::Box, {-0.06f, -0.2f, 0.2f}, {0.03f, 0.05f, 0.5f}, blade},
                         {On::RightForearm, P::Cylinder, {0, -0.12f, 0}, {0.25f, 0.16f, 0.25f}, purple},
                         {On::LeftForearm, P::Cylinder, {0, -0.12f, 0}, {0.25f, 0.16f, 0.25f}, purple}},
                        {{On::RightShin, P::Cylinder, {0, -0.16f, 0}, {0.27f, 0.26f, 0.27f}, purple},
                         {On::LeftShin, P::Cylinder, {0, -0.16f, 0}, {0.27f, 0.26f, 0.27f}, purple}},
                        {{On::Head, P::Sphere, {0, 0.12f, -0.02f}, {0.4f, 0.36f, 0.4f}, purple},
                         {On::Head, P::Cone, {0, 0.38f, 0}, {0.08f, 0.26f, 0.08f}, blade}}));
    // The wrap is 0.58 wide and 0.34 deep against the torso's 0.62 and 0.36, so the bare torso
    // would stick out if it were not covered.
    Covers(rig, sets.back(), {{"Torso"}, {}, {}, {"Skull", "Eyes"}});

    // 3 Gold: round golden breastplate, orb fists, greaves and a spiked crown.
    const Color gold(0.95f, 0.75f, 0.15f), gem(0.9f, 0.1f, 0.3f);
    // One crown spike stands at the front and two behind it, on a ring placed around height 0.3,
    // just above the skull's top at 0.24.
    sets.push_back(Suit(rig, 3,
                        {{On::Chest, P::Sphere, {0, 0.04f, 0.04f}, {0.66f, 0.5f, 0.46f}, gold},
                         {On::Chest, P::Sphere, {0, 0.08f, 0.26f}, {0.12f, 0.12f, 0.06f}, gem}},
                        {{On::RightForearm, P::Sphere, {0, -0.33f, 0.02f}, {0.24f, 0.24f, 0.24f}, gold},
                         {On::LeftForearm, P::Sphere, {0, -0.33f, 0.02f}, {0.24f, 0.24f, 0.24f}, gold}},
                        {{On::RightShin, P::Cylinder, {0, -0.2f, 0}, {0.27f, 0.32f, 0.27f}, gold},
                         {On::LeftShin, P::Cylinder, {0, -0.2f, 0}, {0.27f, 0.32f, 0.27f}, gold}},
                        {{On::Head, P::Cylinder, {0, 0.3f, 0}, {0.36f, 0.1f, 0.36f}, gold},
                         {On::Head, P::Cone, {0, 0.42f, 0.12f}, {0.07f, 0.16f, 0.07f}, gold},
                         {On::Head, P::Cone, {0.1f, 0.42f, -0.06f}, {0.07f, 0.16f, 0.07f}, gold},
                         {On::Head, P::Cone, {-0.1f, 0.42f, -0.06f}, {0.07f, 0.16f, 0.07f}, gold}}));
    // The crown leaves the face open, so the helmet slot is empty and the skull and eyes stay in
    // view.
    Covers(rig, sets.back(), {{"Torso"}, {}, {}, {}});

    // 4 Toxic: green barrel chest with tanks, claws, boots and a breathing mask.
    const Color green(0.25f, 0.8f, 0.2f), tank(0.2f, 0.25f, 0.2f);
    // Turning the claw cones 180 degrees about z points them down, away from the hand. The mask's
    // two cylinders are turned 90 degrees about x so that they lie along the line of sight.
    sets.push_back(
        Suit(rig, 4,
             {{On::Chest, P::Cylinder, {0, 0.02f, 0}, {0.6f, 0.52f, 0.46f}, green},
              {On::Chest, P::Cylinder, {0.12f, 0.04f, -0.26f}, {0.14f, 0.42f, 0.14f}, tank},
              {On::Chest, P::Cylinder, {-0.12f, 0.04f, -0.26f}, {0.14f, 0.42f, 0.14f}, tank}},
             {{On::RightForearm, P::Cone, {0.05f, -0.44f, 0.04f}, {0.05f, 0.18f, 0.05f}, green, {0, 0, 180}},
              {On::RightForearm, P::Cone, {-0.05f, -0.44f, 0.04f}, {0.05f, 0.18f, 0.05f}, green, {0, 0, 180}},
              {On::LeftForearm, P::Cone, {0.05f, -0.44f, 0.04f}, {0.05f, 0.18f, 0.05f}, green, {0, 0, 180}},
              {On::LeftForearm, P::Cone, {-0.05f, -0.44f, 0.04f}, {0.05f, 0.18f, 0.05f}, green, {0, 0, 180}}},
             {{On::RightShin, P::Box, {0, -0.36f, 0.04f}, {0.26f, 0.2f, 0.38f}, green},
              {On::LeftShin, P::Box, {0, -0.36f, 0.04f}, {0.26f, 0.2f, 0.38f}, green}},
             {{On::Head, P::Box, {0, 0.12f, 0}, {0.36f, 0.3f, 0.34f}, green},
              {On::Head, P::Cylinder, {0.08f, 0.02f, 0.2f}, {0.07f, 0.14f, 0.07f}, tank, {90, 0, 0}},
              {On::Head, P::Cylinder, {-0.08f, 0.02f, 0.2f}, {0.07f, 0.14f, 0.07f}, tank, {90, 0, 0}}}));
    // The barrel is 0.6 wide, slightly less than the 0.62 torso, so the torso has to be covered
    // here too.
    Covers(rig, sets.back(), {{"Torso"}, {}, {}, {"Skull", "Eyes"}});

    // 5 Ice: pale crystal armour with spikes everywhere.
    const Color ice(0.72f, 0.93f, 1.f), frost(0.35f, 0.6f, 0.85f);
    // The forearm cones are turned over to taper towards the ground, and the frost cones at the
    // knees are turned 90 degrees about x to point forward.
    sets.push_back(Suit(rig, 5,
                        {{On::Chest, P::Box, {0, 0.02f, 0}, {0.66f, 0.5f, 0.4f}, ice},
                         {On::Chest, P::Cone, {0.34f, 0.34f, 0}, {0.12f, 0.3f, 0.12f}, frost},
                         {On::Chest, P::Cone, {-0.34f, 0.34f, 0}, {0.12f, 0.3f, 0.12f}, frost}},
                        {{On::RightForearm, P::Cone, {0, -0.34f, 0}, {0.16f, 0.3f, 0.16f}, ice, {0, 0, 180}},
                         {On::LeftForearm, P::Cone, {0, -0.34f, 0}, {0.16f, 0.3f, 0.16f}, ice, {0, 0, 180}}},
                        {{On::RightShin, P::Cone, {0, 0, 0.12f}, {0.12f, 0.2f, 0.12f}, frost, {90, 0, 0}},
                         {On::LeftShin, P::Cone, {0, 0, 0.12f}, {0.12f, 0.2f, 0.12f}, frost, {90, 0, 0}},
                         {On::RightShin, P::Box, {0, -0.22f, 0}, {0.2f, 0.3f, 0.22f}, ice},
                         {On::LeftShin, P::Box, {0, -0.22f, 0}, {0.2f, 0.3f, 0.22f}, ice}},
                        {{On::Head, P::Box, {0, 0.12f, 0}, {0.36f, 0.3f, 0.34f}, ice},
                         {On::Head, P::Cone, {0, 0.4f, -0.04f}, {0.1f, 0.36f, 0.22f}, frost}}));
    // This is the one set that covers the hands. The ice cone narrows to about 0.06 at the lower
    // edge of the hand, which is 0.12 wide there and would show through. Both hands go into the
    // single cover on the hands part.
    Covers(rig, sets.back(), {{"Torso"}, {"Hand"}, {}, {"Skull", "Eyes"}});
    return sets;
}

}  // namespace content::robot
