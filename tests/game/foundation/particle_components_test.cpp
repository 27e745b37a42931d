/*
 * Steps small scenes frame by frame to check when three effect components show their particles and
 * when they switch objects off. AddBurst supplies systems that end a known time after they start,
 * which lets the tests turn lifetimes into frame counts at 60 per second. Scenes are put together
 * inside LoadScene, and only afterwards does stepping move them forward. The celebration tests
 * share a fixture whose Build makes a new scene and whose Playing counts the bursts switched on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/particles/particle_system.h"
#include "game/foundation/celebration_particle_system.h"
#include "game/foundation/particle_effect.h"
#include "game/foundation/particle_effects.h"
#include "tests/support/harness.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Ref;

// A one-shot burst of a few particles that live `lifetime` seconds.
ParticleSystem* AddBurst(GameObject* obj, float lifetime, bool playOnAwake) {
    auto* ps = obj->AddComponent<ParticleSystem>();
    // A looping system would never run out, and the waits for an object to switch off would use up
    // their frames.
    ps->main.loop = false;
    ps->main.playOnAwake = playOnAwake;
    ps->main.duration = 0.1f;
    ps->main.startLifetime = lifetime;
    // With no steady emission the particles come from the burst alone, so the last of them dies
    // about `lifetime` seconds after the start.
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, 5, 1, 0.01f}};
    return ps;
}

TEST(ParticleEffectTest, SwitchesItsObjectOffOnceTheBurstIsOverAndPlaysAgainWhenSwitchedOn) {
    test::Harness h;
    Ref<GameObject> spark;
    h.LoadScene([&] {
        spark = GameObject::Create("Spark");
        AddBurst(spark.get(), 0.5f, true);
        spark->AddComponent<game::ParticleEffect>();
    });
    // Ten frames are about 0.17 s, past the 0.1 s duration but short of the 0.5 s lifetime, so it
    // is the living particles that must keep the object on.
    h.Step(10);
    EXPECT_TRUE(spark->activeSelf()) << "still showing its particles";
    EXPECT_TRUE(h.StepUntil([&] { return !spark->activeSelf(); }, 60));

    spark->SetActive(true);
    // Nothing calls play here: switching the object on has to restart the burst, and the particle
    // count shows that it did.
    h.Step(2);
    EXPECT_TRUE(spark->activeSelf());
    EXPECT_GT(spark->GetComponent<ParticleSystem>()->particleCount(), 0);
    EXPECT_TRUE(h.StepUntil([&] { return !spark->activeSelf(); }, 60));
}

TEST(ParticleEffectsTest, PlaysEverySystemWhenEnabledAndSwitchesOffWhenAllHaveStopped) {
    struct Case {
        std::vector<float> lifetimes;  // one system each
        int framesOn;                  // frames the object stays on (at 60 per second)
    };
    const Case cases[] = {
        {{}, 0},  // nothing to play: off in its first frame
        {{0.2f}, 12},
        {{0.2f, 0.6f}, 36},  // waits for the longest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lifetimes.size());
        test::Harness h;
        Ref<GameObject> effect;
        h.LoadScene([&] {
            effect = GameObject::Create("Explosion");
            // Switched off before the component is added, so the SetActive(true) below is what
            // enables it, with its list already filled.
            effect->SetActive(false);
            auto* effects = effect->AddComponent<game::ParticleEffects>();
            for (float life : c.lifetimes)
                effects->ps.push_back(AddBurst(GameObject::Create("Part", effect->transform()), life, false));
        });
        effect->SetActive(true);
        int frames = 0;
        // The limit of 200 ends the loop if the effect never switches off; the longest case needs
        // about 37 frames.
        while (effect->activeSelf() && frames < 200) {
            h.Step(1);
            ++frames;
        }
        EXPECT_FALSE(effect->activeSelf());
        // The frame that does the switching off is counted too, hence the 1: 0.6 s is 36 frames,
        // so about 37 are expected. The tolerance of 3 cannot confuse that with the 13 of the 0.2
        // s system.
        EXPECT_NEAR(frames, c.framesOn + 1, 3);
        EXPECT_TRUE(effect->GetComponent<game::ParticleEffects>()->isToDisable);
    }
}

class CelebrationTest : public ::testing::Test {
protected:
    // A celebration with `stock` systems whose bursts live `lifetime` seconds, all idle at the start.
    void Build(int stock, float lifetime) {
        h.LoadScene([&] {
            root = GameObject::Create("Celebration");
            celebration = root->AddComponent<game::CelebrationParticleSystem>();
            for (int i = 0; i < stock; ++i) {
                GameObject* obj = GameObject::Create("Burst", root->transform());
                celebration->particleSystems.push_back(AddBurst(obj, lifetime, false));
                // An idle system is one whose object is off, which is also how Playing tells them
                // apart.
                obj->SetActive(false);
            }
        });
    }
    int Playing() const {
        int n = 0;
        for (auto& ps : celebration->particleSystems) n += ps->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    test::Harness h;
    Ref<GameObject> root;
    Ref<game::CelebrationParticleSystem> celebration;
};

TEST_F(CelebrationTest, BurstsAboutOnceASecondAtARandomSpotWithinTheRanges) {
    Build(3, 0.4f);
    h.Step(60);  // time reaches 1 but must pass it
    EXPECT_EQ(Playing(), 0);
    h.Step(2);
    ASSERT_EQ(Playing(), 1);
    const engine::Vector3 at = celebration->particleSystems[0]->transform()->localPosition();
    EXPECT_GE(at.x, -1);
    EXPECT_LE(at.x, 1);
    EXPECT_GE(at.y, 0);
    EXPECT_LE(at.y, 2);
    // Compared exactly, because only x and y are spread over a range.
    EXPECT_EQ(at.z, 0);
    h.Step(40);  // the first burst is over and switched off before the next
    EXPECT_EQ(Playing(), 0);
    // That makes 132 frames, or 2.2 s: the second burst is due just after 2 s and its 0.4 s are
    // not over yet.
    h.Step(30);
    EXPECT_EQ(Playing(), 1);
    EXPECT_TRUE(celebration->particleSystems[0]->gameObject()->activeSelf()) << "first idle system is reused";
}

TEST_F(CelebrationTest, ABusyStockPlaysNothingButStillStartsTheWaitAgain) {
    // The 5 s burst keeps the only system busy well beyond the next wait of one second, which fits
    // in the 80 frames allowed.
    Build(1, 5);
    h.StepUntil([&] { return Playing() == 1; }, 80);
    h.StepUntil([&] { return celebration->time > 1; }, 80);
    // The wait is already over when the loop above stops; this frame is the one that acts on it
    // and sets the time back.
    h.Step(1);
    EXPECT_LT(celebration->time, 0.1f) << "the wait starts again with no system free";
    EXPECT_EQ(Playing(), 1);
}

TEST_F(CelebrationTest, DisableWaitsForTheLastSystemOnlyThenSwitchesTheObjectOff) {
    struct Case {
        int stock;
        bool offAtOnce;  // the last system is idle when Disable comes
    };
    // With two systems the playing one is the first, so only the idle last one is looked at.
    const Case cases[] = {{0, true}, {2, true}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stock);
        // Builds a new scene for each case and points root and celebration at its objects.
        Build(c.stock, 0.5f);
        // With no systems nothing could ever play, and the wait would fail.
        if (c.stock > 0) {
            ASSERT_TRUE(h.StepUntil([&] { return Playing() == 1; }, 80));
        }
        celebration->Disable();
        h.Step(1);
        EXPECT_EQ(root->activeSelf(), !c.offAtOnce);
        if (c.offAtOnce) continue;
        // With the frame above this is 21 frames, or 0.35 s, still within the burst's 0.5 s.
        h.Step(20);
        EXPECT_TRUE(root->activeSelf()) << "the burst is still showing";
        EXPECT_TRUE(h.StepUntil([&] { return !root->activeSelf(); }, 60));
        EXPECT_FALSE(celebration->particleSystems[0]->gameObject()->activeSelf());
    }
}

}  // namespace
