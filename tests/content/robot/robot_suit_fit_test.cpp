// How the suit parts of the robot template sit on the bare body: a worn part hides the bare pieces it stands
// in for, no bare piece pokes through a worn suit piece, and no suit piece sinks into the bare body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/robot/robot_shapes.h"
#include "content/robot/robot_template.h"
#include "engine/prefs/prefs.h"
#include "engine/render_state/mesh_renderer.h"
#include "game/combat/common_view.h"
#include "tests/support/harness.h"

namespace {

using content::robot::Primitive;
using content::robot::PrimitiveMesh;
using engine::GameObject;
using engine::MeshRenderer;
using engine::Vector3;

constexpr const char* kSlots[4] = {"torso", "hands", "legs", "helmet"};

Primitive KindOf(const MeshRenderer& r) {
    for (Primitive p : {Primitive::Box, Primitive::Sphere, Primitive::Cylinder, Primitive::Cone})
        if (r.mesh == PrimitiveMesh(p)) return p;
    ADD_FAILURE() << r.gameObject()->name << " is not a primitive";
    return Primitive::Box;
}

// Whether a world point lies inside the drawn primitive (the unit meshes: box and sphere of size 1,
// cylinder and cone of height 1 and radius 0.5 along y).
bool Inside(const MeshRenderer& r, const Vector3& world, float slack = 0) {
    const Vector3 p = r.transform()->InverseTransformPoint(world);
    const float h = 0.5f + slack;
    switch (KindOf(r)) {
        case Primitive::Box:
            return std::abs(p.x) <= h && std::abs(p.y) <= h && std::abs(p.z) <= h;
        case Primitive::Sphere:
            return p.magnitude() <= h;
        case Primitive::Cylinder:
            return std::abs(p.y) <= h && std::hypot(p.x, p.z) <= h;
        case Primitive::Cone:
            return std::abs(p.y) <= h && std::hypot(p.x, p.z) <= 0.5f * (0.5f - p.y) + slack;
    }
    return false;
}

// A sleeve (box or cylinder) lets a limb out through its ends: a point past its top or bottom is not poking
// through its wall.
bool LeavesThroughAnEnd(const MeshRenderer& suit, const Vector3& world) {
    const Primitive kind = KindOf(suit);
    if (kind != Primitive::Box && kind != Primitive::Cylinder) return false;
    return std::abs(suit.transform()->InverseTransformPoint(world).y) > 0.5f;
}

// Points on the surface of a drawn primitive that show whether it pokes out of something.
std::vector<Vector3> Outline(const MeshRenderer& r) {
    std::vector<Vector3> local;
    const float e = 0.49f;
    switch (KindOf(r)) {
        case Primitive::Box:
            for (float x : {-e, e})
                for (float y : {-e, e})
                    for (float z : {-e, e}) local.push_back({x, y, z});
            for (float a : {-e, e})  // edge middles: a round sleeve can cut a box's edge between corners
                for (float b : {-e, e}) local.insert(local.end(), {{a, b, 0}, {a, 0, b}, {0, a, b}});
            break;
        case Primitive::Sphere:
            local = {{e, 0, 0}, {-e, 0, 0}, {0, e, 0}, {0, -e, 0}, {0, 0, e}, {0, 0, -e}};
            break;
        case Primitive::Cylinder:
            for (float y : {-e, e})
                for (Vector3 rim : {Vector3(e, 0, 0), Vector3(-e, 0, 0), Vector3(0, 0, e), Vector3(0, 0, -e)})
                    local.push_back({rim.x, y, rim.z});
            break;
        case Primitive::Cone:
            local = {{e, -e, 0}, {-e, -e, 0}, {0, -e, e}, {0, -e, -e}, {0, e, 0}};
            break;
    }
    for (Vector3& p : local) p = r.transform()->TransformPoint(p);
    return local;
}

class RobotSuitFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        content::DefineRobotTemplates();
        h.LoadScene([&] {
            hub = engine::Instantiate(engine::Templates::Get(content::robot::kRobotTemplate))
                      ->GetComponent<game::CommonView>();
        });
        h.Step(1);
    }
    // The drawn bare pieces of a generation's model: renderers outside every suit part.
    std::vector<MeshRenderer*> BarePieces(int generation) const {
        const auto& gen = hub->generationalPartsList[generation];
        std::set<const GameObject*> suits;
        for (const auto& set : gen.genSuitPart)
            for (const auto& part : set.suitPartList) suits.insert(part.get());
        std::vector<MeshRenderer*> bare;
        for (MeshRenderer* r : gen.robotHolder->GetComponentsInChildren<MeshRenderer>()) {
            bool inSuit = false;
            for (engine::Transform* t = r->transform(); t && !inSuit; t = t->parent())
                inSuit = suits.count(t->gameObject()) > 0;
            if (!inSuit && r->enabled()) bare.push_back(r);
        }
        return bare;
    }
    void Show(int generation) {
        hub->currentGeneration = 0;
        hub->assembledPartIndx.clear();
        hub->UpdateGeneration(true);
        for (int g = 0; g < generation; ++g) hub->UpdateGeneration(false);
    }
    test::Harness h;
    engine::Ref<game::CommonView> hub;
};

TEST_F(RobotSuitFitTest, NoBarePiecePokesThroughAWornSuitPieceAndNoSuitPieceSinksIntoTheBody) {
    for (int g = 0; g < 3; ++g) {
        Show(g);
        h.Step(1);  // suit pieces on several bones take their places in the late update
        const auto& gen = hub->generationalPartsList[g];
        for (size_t set = 0; set < gen.genSuitPart.size(); ++set)
            for (int slot = 0; slot < 4; ++slot) {
                SCOPED_TRACE(testing::Message()
                             << "generation " << g << ", set " << set << ", " << kSlots[slot]);
                GameObject* part = gen.genSuitPart[set].suitPartList[slot].get();
                part->SetActive(true);
                h.Step(1);
                const auto bare = BarePieces(g);
                for (MeshRenderer* suit : part->GetComponentsInChildren<MeshRenderer>())
                    for (MeshRenderer* body : bare) {
                        const std::string pair = suit->gameObject()->name + " / " + body->gameObject()->name;
                        const auto suitOutline = Outline(*suit);
                        EXPECT_FALSE(std::all_of(suitOutline.begin(), suitOutline.end(),
                                                 [&](const Vector3& p) { return Inside(*body, p, 0.01f); }))
                            << pair << ": the suit piece sinks into the bare piece";
                        if (!Inside(*suit, body->transform()->position())) continue;
                        for (const Vector3& p : Outline(*body))
                            EXPECT_TRUE(Inside(*suit, p, 0.01f) || LeavesThroughAnEnd(*suit, p))
                                << pair << ": the bare piece pokes through";
                    }
                part->SetActive(false);
            }
    }
}

TEST_F(RobotSuitFitTest, AWornPartHidesTheBarePiecesItStandsInForUntilNoPartCoversThem) {
    struct Case {
        int slot;
        int set;
        std::vector<std::string> hidden;
    } cases[] = {{0, 4, {"Torso"}}, {0, 2, {"Torso"}}, {3, 1, {"Skull", "Eyes"}}, {3, 3, {}}};
    auto hiddenNames = [&](int g) {
        std::set<std::string> shown, all;
        for (MeshRenderer* r : BarePieces(g)) shown.insert(r->gameObject()->name);
        for (MeshRenderer* r :
             hub->generationalPartsList[g].robotHolder->GetComponentsInChildren<MeshRenderer>())
            all.insert(r->gameObject()->name);
        std::set<std::string> hidden;
        for (const auto& n : all)
            if (!shown.count(n) && n.rfind("Suit", 0) != 0) hidden.insert(n);
        return hidden;
    };
    for (int g = 0; g < 3; ++g) {
        Show(g);
        const auto& sets = hub->generationalPartsList[g].genSuitPart;
        EXPECT_TRUE(hiddenNames(g).empty());
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "generation " << g << ", set " << c.set << ", " << kSlots[c.slot]);
            sets[c.set].suitPartList[c.slot]->SetActive(true);
            EXPECT_EQ(hiddenNames(g), std::set<std::string>(c.hidden.begin(), c.hidden.end()));
            // Swapped for another set of the slot: the new part is put on before the old one comes off.
            const int other = c.set == 0 ? 5 : 0;
            sets[other].suitPartList[c.slot]->SetActive(true);
            sets[c.set].suitPartList[c.slot]->SetActive(false);
            const bool otherCovers = c.slot == 0 || c.slot == 3;
            EXPECT_EQ(hiddenNames(g).empty(), !otherCovers);
            sets[other].suitPartList[c.slot]->SetActive(false);
            EXPECT_TRUE(hiddenNames(g).empty());
        }
    }
}

}  // namespace
