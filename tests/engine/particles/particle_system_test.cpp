/*
 * Runs particle systems on a harness with fixed time steps and counts particles against sums
 * worked out by hand. Spawn configures a system while its object is inactive; activating the
 * object starts it, unless playOnAwake is off. The tests then step time and follow the states from
 * playing through stopping to stopped, along with pausing, clearing and child systems. The last
 * one checks the world-space data handed to rendering.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include "engine/render_state/render_registry.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // timeScale is static and outlives the fixture, so a test that ends with it at 0 would freeze
    // the tests after it.
    void TearDown() override { Time::timeScale = 1; }

    // A system on its own object, set up by configure before the object goes live.
    ParticleSystem* Spawn(const std::function<void(ParticleSystem&)>& configure) {
        ParticleSystem* result = nullptr;
        h.LoadScene([&] {
            auto* go = GameObject::Create("effect");
            // Keeps the system from starting on its default settings. Without this, playOnAwake
            // could act before configure has run.
            go->SetActive(false);
            result = go->AddComponent<ParticleSystem>();
            configure(*result);
            go->SetActive(true);
        });
        return result;
    }

    test::Harness h;
};

TEST_F(ParticleSystemTest, BurstsAndRateEmitOnScaledTimeAndTimeScaleZeroFreezes) {
    ParticleSystem* ps = Spawn([](ParticleSystem& p) {
        p.main.duration = 2;
        p.main.loop = true;
        // Longer than the 2.1 s of scaled time in this test, so no particle dies and the counts
        // below are plain sums of what was emitted.
        p.main.startLifetime = 10;
        p.emission.rateOverTime = 20;
        p.emission.bursts = {{0, 5}, {0.5f, 3, 2, 0.25f}};  // 5 at start; 3 at 0.5 and 0.75
    });
    ASSERT_TRUE(ps->isPlaying()) << "playOnAwake";

    h.Step(1, 0.1f);
    EXPECT_EQ(ps->particleCount(), 5 + 2);  // burst + 20/s over 0.1 s
    // By 0.6 s the start burst gave 5, the first round at 0.5 gave 3 and the rate gave 20 * 0.6 =
    // 12, together 20.
    h.Step(5, 0.1f);                        // t = 0.6
    EXPECT_EQ(ps->particleCount(), 5 + 3 + 12);
    h.Step(2, 0.1f);  // t = 0.8
    EXPECT_EQ(ps->particleCount(), 5 + 3 + 3 + 16);

    Time::timeScale = 0;
    const Vector3 before = ps->rawParticles()[0].position;
    const float lifeBefore = ps->rawParticles()[0].remainingLifetime;
    h.Step(30, 0.1f);
    EXPECT_EQ(ps->particleCount(), 27);
    EXPECT_EQ(ps->rawParticles()[0].position, before);
    EXPECT_FLOAT_EQ(ps->rawParticles()[0].remainingLifetime, lifeBefore);

    // The next cycle fires its bursts again.
    Time::timeScale = 1;
    // 1.3 s more at 20/s adds 26. Time 2.1 is 0.1 into the second cycle, so only its start burst
    // of 5 is due, not the one at 0.5.
    h.Step(13, 0.1f);  // t = 2.1
    EXPECT_EQ(ps->particleCount(), 27 + 5 + 26);
}

TEST_F(ParticleSystemTest, StopLetsParticlesPlayOutBeforeTheSystemCountsAsStopped) {
    ParticleSystem* ps = Spawn([](ParticleSystem& p) {
        p.main.startLifetime = 0.5f;
        p.emission.rateOverTime = 0;
        p.emission.bursts = {{0, 10}};
    });
    h.Step(1, 0.1f);
    ASSERT_EQ(ps->particleCount(), 10);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_FALSE(ps->isStopped());
    // The particles are 0.1 s old when emission stops. Six more steps take them to 0.7 s, past
    // their lifetime of 0.5.
    h.Step(6, 0.1f);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Play();
    h.Step(1, 0.1f);
    EXPECT_EQ(ps->particleCount(), 10) << "a new play fires the start burst again";
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, NonLoopingSystemEndsAndRunsItsStopAction) {
    Ref<GameObject> effect;
    ParticleSystem* ps = Spawn([](ParticleSystem& p) {
        p.main.loop = false;
        p.main.duration = 0.5f;
        p.main.startLifetime = 0.3f;
        p.main.stopAction = ParticleSystemStopAction::Destroy;
        p.emission.rateOverTime = 10;
    });
    effect = ps->gameObject();
    // Particles emitted near the end still have up to 0.3 s to live, so the system is playing but
    // no longer emitting.
    h.Step(5, 0.1f);  // duration reached: no more emission
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    // Asks the Ref, not ps: the raw pointer must not be used once the stop action has destroyed
    // the object.
    EXPECT_TRUE(h.StepUntil([&] { return !effect; }, 20, 0.1f));
}

TEST_F(ParticleSystemTest, DeactivationStopsAndClearsAndPlayOnAwakeRestarts) {
    ParticleSystem* ps = Spawn([](ParticleSystem& p) { p.emission.bursts = {{0, 4}}; });
    ParticleSystem* child = nullptr;
    {
        auto* childObject = GameObject::Create("spark", ps->transform());
        childObject->SetActive(false);
        child = childObject->AddComponent<ParticleSystem>();
        child->main.playOnAwake = false;
        childObject->SetActive(true);
    }
    h.Step(1, 0.1f);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_TRUE(child->isStopped());

    ps->gameObject()->SetActive(false);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);
    // An empty registry means the child has left it too, although only the parent was deactivated.
    EXPECT_TRUE(RenderRegistry::particleSystems().empty());

    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(child->isStopped());
    // Clears the parent first, so the following Play(true) starts both systems from the stopped
    // state.
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->Play(true);
    EXPECT_TRUE(child->isPlaying()) << "Play with children";
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_TRUE(child->isPaused());
}

TEST_F(ParticleSystemTest, RenderDataIsInWorldSpaceAndFollowsALocalSystem) {
    ParticleSystem* ps = Spawn([](ParticleSystem& p) {
        p.main.startSpeed = 0;
        p.main.startSize = MinMaxCurve(0.2f, 0.4f);
        p.main.startColor = MinMaxGradient(Color::red(), Color::blue());
        p.shape.enabled = false;
        p.emission.rateOverTime = 0;
        p.emission.bursts = {{0, 3}};
    });
    ps->transform()->SetPosition({1, 2, 3});
    h.Step(1, 0.1f);
    ASSERT_EQ(ps->particles().size(), 3u);
    for (const auto& p : ps->particles()) {
        EXPECT_EQ(p.position, Vector3(1, 2, 3));
        EXPECT_GE(p.size, 0.2f);
        EXPECT_LE(p.size, 0.4f);
        EXPECT_FLOAT_EQ(p.color.g, 0.f);
        // Mixing red and blue by any share keeps the sum at 1; a quarter of the way gives r 0.75
        // and b 0.25.
        EXPECT_NEAR(p.color.r + p.color.b, 1.f, 1e-5f);
    }
    // No step runs between this move and the read, so the positions must be worked out from the
    // current transform.
    ps->transform()->SetPosition({5, 2, 3});
    EXPECT_EQ(ps->particles()[0].position, Vector3(5, 2, 3))
        << "local simulation space moves with the object";
}

}  // namespace
