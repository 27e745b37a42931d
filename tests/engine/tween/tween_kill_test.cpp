// Ending tweens: by handle or target, with or without completing, from inside callbacks, and by the death
// of their target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/tweens.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// Ten steps of this length play a one-second tween to its end.
constexpr float kDt = 0.1f;

// Each test gets its own harness and a scene with two objects. The scene owns them, so a and b
// must not be used once their objects are destroyed or another scene is loaded.
class TweenKill : public ::testing::Test {
protected:
    void SetUp() override {
        h.LoadScene([this] {
            a = GameObject::Create("a")->transform();
            b = GameObject::Create("b")->transform();
        });
    }
    test::Harness h;
    Transform* a = nullptr;
    Transform* b = nullptr;
};

TEST_F(TweenKill, KillLeavesTheValueWhereItIsAndKillCompleteJumpsToTheEnd) {
    int completions = 0;
    Tween stop = tween::MoveX(a, 10.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Tween finish = tween::MoveX(b, 10.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    h.Step(3, kDt);

    // Three of ten frames have run on a linear move from 0 to 10, so x stays at 3. The completion
    // count of 1 further down also shows that this plain Kill ran no callback.
    stop.Kill();
    EXPECT_FALSE(stop.IsActive());
    EXPECT_NEAR(a->position().x, 3.f, 1e-4f);

    finish.Kill(true);
    EXPECT_EQ(completions, 1) << "completing runs OnComplete inside the call";
    EXPECT_FLOAT_EQ(b->position().x, 10.f);
    EXPECT_FALSE(finish.IsActive());

    // Enough frames to play the whole second again, so a tween still running would move a or raise
    // the count.
    h.Step(10, kDt);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(a->position().x, 3.f, 1e-4f);
    finish.Kill(true);  // a second end is a no-op
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenKill, KillCompleteBeforeTheFirstUpdateStillWritesTheEnd) {
    a->SetLocalScale({1, 1, 1});
    bool done = false;
    // No frame has run and the one-second delay is still pending, so Complete has to write the end
    // value without any earlier update.
    tween::ScaleZ(a, 4.f, 2.f).SetDelay(1.f).OnComplete([&] { done = true; }).Complete();
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(a->localScale().z, 4.f);
}

TEST_F(TweenKill, KillByTargetEndsOnlyThatTargetsTweens) {
    std::vector<std::string> done;
    tween::MoveX(a, 1.f, 1.f).OnComplete([&] { done.push_back("a move"); });
    tween::Scale(a, 2.f, 1.f).OnComplete([&] { done.push_back("a scale"); });
    tween::MoveX(b, 1.f, 0.5f).OnComplete([&] { done.push_back("b move"); });
    // Only the address matters: it serves as the id by which Kill finds a tween that has no target
    // object.
    int token = 0;
    tween::To([] { return 0.f; }, [](float) {}, 1.f, 1.f).SetId(&token).OnComplete([&] {
        done.push_back("id");
    });
    h.Step(1, kDt);

    EXPECT_EQ(tween::Kill(a, true), 2);
    EXPECT_EQ(done, (std::vector<std::string>{"a move", "a scale"}));
    EXPECT_EQ(a->localScale(), Vector3(2, 2, 2));
    // Ends the tween without completing it, which is why "id" is missing from the final log.
    EXPECT_EQ(tween::Kill(&token), 1);
    EXPECT_EQ(tween::Kill(a), 0);
    // With the step above this makes 0.6 s, past the 0.5 s of the move on b, which the kills on a
    // must have left running.
    h.Step(5, kDt);
    EXPECT_EQ(done, (std::vector<std::string>{"a move", "a scale", "b move"}));
}

TEST_F(TweenKill, KillingFromInsideCallbacksIsSafe) {
    // The first tween kills one made before it, one made after it and then itself, in one update.
    std::vector<std::string> log;
    Tween earlier = tween::MoveX(a, 1.f, 1.f).OnUpdate([&] { log.push_back("earlier"); });
    // Declared before the callback is made, because the lambda captures the handles by reference
    // and later is assigned only afterwards.
    Tween killer;
    Tween later;
    killer = tween::MoveY(a, 1.f, 1.f).OnUpdate([&] {
        log.push_back("killer");
        // Lets the first frame pass untouched, so the log shows one normal round before the kills.
        if (Time::frameCount >= 2) {
            later.Kill();
            earlier.Kill(true);
            killer.Kill();
        }
    });
    later = tween::MoveZ(a, 1.f, 1.f).OnUpdate([&] { log.push_back("later"); });
    h.Step(3, kDt);
    // Frame one logs all three tweens in creation order. In frame two, earlier and killer run,
    // then Kill(true) makes earlier update again from inside killer's callback, while later is
    // gone before its turn. Frame three adds nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"earlier", "killer", "later", "earlier", "killer", "earlier"}))
        << "the completed tween writes once more; the killed one does not run again";
    EXPECT_FALSE(earlier.IsActive());
    EXPECT_FALSE(later.IsActive());
    EXPECT_FALSE(killer.IsActive());
    EXPECT_EQ(tween::ActiveCount(), 0);
    EXPECT_FLOAT_EQ(a->position().x, 1.f);
}

TEST_F(TweenKill, CompletingItselfFromItsOwnUpdateFinishesOnce) {
    int completions = 0;
    Tween self;
    // Completing a tween can run its OnUpdate again, as the test above shows, so the nested
    // Complete must neither recurse nor count a second completion.
    self = tween::MoveX(a, 5.f, 1.f).OnUpdate([&] { self.Complete(); }).OnComplete([&] { ++completions; });
    h.Step(2, kDt);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(a->position().x, 5.f);
}

TEST_F(TweenKill, ADestroyedTargetEndsItsTweensSilently) {
    int calls = 0;
    Tween move = tween::MoveX(a, 10.f, 1.f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Tween seq =
        tween::Sequence().Append(tween::MoveY(a, 1.f, 0.5f).OnComplete([&] { ++calls; })).AppendInterval(5.f);
    h.Step(2, kDt);
    const int before = calls;

    Destroy(a->gameObject());
    h.Step(1, kDt);  // destroyed at the end of this frame
    // Taken after the frame of the destruction, since the object lives until that frame ends and
    // its tween may update once more; hence the allowance of one call below.
    const int duringFrame = calls;
    // Two seconds would be enough to finish both moves, but not the sequence, which lasts 0.5 + 5
    // = 5.5 s and is therefore still active below.
    h.Step(20, kDt);
    EXPECT_EQ(calls, duringFrame) << "no update or completion after the target died";
    EXPECT_LE(duringFrame - before, 1);
    EXPECT_FALSE(move.IsActive());
    ASSERT_TRUE(seq.IsActive());
    seq.Kill(true);  // the sequence outlives its dead child; completing it skips the child
    EXPECT_EQ(calls, duringFrame);
}

TEST_F(TweenKill, ATweenLinkedToAnOwnerEndsWithIt) {
    struct Owner : Behaviour {
        ENGINE_COMPONENT(Owner)
    };
    Owner* owner = b->gameObject()->AddComponent<Owner>();
    float value = 0.f;
    bool done = false;
    // A tween made from a getter and setter has no target to watch, so SetLink is what ties its
    // life to the component.
    tween::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f).SetLink(owner).OnComplete([&] {
        done = true;
    });
    h.Step(1, kDt);
    Destroy(owner);
    h.Step(20, kDt);
    EXPECT_FALSE(done);
    // An out-quad ease reaches 0.19 after one update and 0.36 after two, the second being possible
    // in the frame of the destruction. A third would give 0.51 and fail.
    EXPECT_LT(value, 0.5f);
}

TEST_F(TweenKill, MaterialTweensEndByMaterialAndWhenTheMaterialIsFreed) {
    MaterialPtr kept = Material::Create("kept");
    MaterialPtr freed = Material::Create("freed");
    int completions = 0;
    tween::MaterialFloat(kept, "_clip", 1.f, 1.f).OnComplete([&] { ++completions; });
    // The tween must not share ownership of the material: if it did, the reset below would free
    // nothing and the tween would stay active.
    Tween orphan = tween::MaterialFloat(freed, "_clip", 1.f, 1.f).OnComplete([&] { ++completions; });
    h.Step(1, kDt);
    freed.reset();  // the last owner lets go: the tween must not touch it again
    h.Step(1, kDt);
    EXPECT_FALSE(orphan.IsActive());
    // The raw material pointer works as the target here, just as a transform does in the other
    // tests.
    EXPECT_EQ(tween::Kill(kept.get(), true), 1);
    EXPECT_FLOAT_EQ(kept->GetFloat("_clip"), 1.f);
    h.Step(20, kDt);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenKill, SceneUnloadDropsEveryTweenWithoutCallbacks) {
    bool called = false;
    tween::MoveX(a, 1.f, 1.f).OnComplete([&] { called = true; });
    // The setter raises the flag as well, so even a single value written by this tween would be
    // noticed, not just a completion.
    Tween plain = tween::To([] { return 0.f; }, [&](float) { called = true; }, 1.f, 1.f);
    EXPECT_EQ(tween::ActiveCount(), 2);
    h.LoadScene([] {}, 1);
    EXPECT_EQ(tween::ActiveCount(), 0);
    EXPECT_FALSE(plain.IsActive());
    h.Step(20, kDt);
    EXPECT_FALSE(called);
}

}  // namespace
