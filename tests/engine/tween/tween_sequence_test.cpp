// Sequences: placement of tweens and callbacks on the timeline, their order, and killing mid-way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/tweens.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// Frame numbers in the expected logs are timeline seconds divided by this: 0.3 s is frame 6.
constexpr float kDt = 0.05f;

class TweenSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.LoadScene([this] { target = GameObject::Create("target")->transform(); });
    }
    // Records what happened and in which frame (counted from the first update).
    std::function<void()> Mark(const std::string& what) {
        // Reads the frame counter when the callback runs, not when Mark is called. The text is
        // captured by copy, because the callback outlives the argument.
        return
            [this, what] { log.push_back(what + "@" + std::to_string(Time::frameCount - firstFrame + 1)); };
    }
    test::Harness h;
    Transform* target = nullptr;
    std::vector<std::string> log;
    // Set it to the current frame count plus one just before stepping, so the first stepped frame
    // is logged as 1.
    uint64_t firstFrame = 0;
};

TEST_F(TweenSequenceTest, AppendJoinInsertAndCallbacksRunInTimelineOrder) {
    TweenSequence seq = tween::Sequence();
    // The times at the right include the final PrependInterval, which shifts everything already
    // placed by 0.1 s: Insert(0.1f) ends up at 0.2. Join starts together with the tween appended
    // before it, while Append starts at the current end.
    seq.Append(tween::LocalMoveX(target, 1.f, 0.2f).OnComplete(Mark("A")))   // 0.1 .. 0.3 after the prepend
        .Join(tween::LocalMoveY(target, 1.f, 0.1f).OnComplete(Mark("B")))    // 0.1 .. 0.2
        .AppendCallback(Mark("cb1"))                                         // 0.3
        .Append(tween::LocalMoveX(target, 3.f, 0.2f).OnComplete(Mark("C")))  // 0.3 .. 0.5
        .Insert(0.1f, tween::LocalMoveZ(target, 1.f, 0.05f).OnComplete(Mark("D")))  // 0.2 .. 0.25
        .InsertCallback(0.3f, Mark("cb2"))                                          // 0.4
        .PrependInterval(0.1f);
    seq.OnComplete(Mark("seq"));
    // 0.1 prepended, 0.2 for A and 0.2 for C; the joined and inserted items fit inside and add
    // nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    firstFrame = Time::frameCount + 1;

    h.Step(12, kDt);
    // Items that fall in one frame keep timeline order: A ends at 0.3 s just before cb1, and C's
    // completion comes before that of the sequence.
    EXPECT_EQ(log, (std::vector<std::string>{"B@4", "D@5", "A@6", "cb1@6", "cb2@8", "C@10", "seq@10"}));
    EXPECT_FLOAT_EQ(target->localPosition().x, 3.f) << "C started from where A ended";
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, NestedTweensAreDrivenByTheirSequence) {
    Tween inner = tween::LocalMoveX(target, 1.f, 0.1f);
    TweenSequence seq = tween::Sequence();
    seq.AppendInterval(0.2f).Append(inner);
    h.Step(2, kDt);
    EXPECT_FLOAT_EQ(target->localPosition().x, 0.f) << "the nested tween waits for its place on the timeline";
    // The sequence owns its child's lifetime, so this kill is refused with a log line and the
    // child stays active.
    inner.Kill();
    EXPECT_TRUE(h.LogContains("ended by its sequence"));
    EXPECT_TRUE(inner.IsActive());
    seq.Append(tween::LocalMoveY(target, 1.f, 0.1f));
    EXPECT_TRUE(h.LogContains("after the sequence started")) << "a started sequence is not changed";
    // Six frames make 0.3 s, the 0.2 s interval plus the 0.1 s of inner.
    h.Step(4, kDt);
    EXPECT_FLOAT_EQ(target->localPosition().x, 1.f);
    EXPECT_FLOAT_EQ(target->localPosition().y, 1.f) << "a tween the sequence refused plays on its own";
}

TEST_F(TweenSequenceTest, AShakeKilledMidWayStaysWhereItIsAndTheNextStartsFromThere) {
    // Each leg reads its start value when its turn comes, so the same sequence works from wherever
    // the previous one left x.
    auto shake = [this] {
        TweenSequence s = tween::Sequence();
        s.Append(tween::LocalMoveX(target, -9.f, 0.1f).SetEase(Ease::Linear))
            .Append(tween::LocalMoveX(target, 9.f, 0.1f).SetEase(Ease::Linear))
            .Append(tween::LocalMoveX(target, 0.f, 0.1f).SetEase(Ease::Linear));
        return s;
    };
    TweenSequence first = shake();
    h.Step(3, kDt);  // 0.15 s: half-way from -9 to 9
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_NEAR(target->localPosition().x, 0.f, 1e-3f);
    // At 0.2 s the second leg has just ended, which is the furthest point at which a kill can
    // leave the target.
    h.Step(1, kDt);
    EXPECT_NEAR(target->localPosition().x, 9.f, 1e-3f);
    first.Kill();
    EXPECT_FALSE(first.IsPlaying());

    TweenSequence second = shake();
    h.Step(1, kDt);
    // Half-way from 9 to -9 is 0; a start taken from the rest position 0 would give -4.5 here.
    EXPECT_NEAR(target->localPosition().x, 0.f, 1e-3f) << "the first step starts from x = 9";
    h.Step(20, kDt);
    EXPECT_FLOAT_EQ(target->localPosition().x, 0.f);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenSequenceTest, KillCompleteRunsWhatIsLeftInOrder) {
    TweenSequence seq = tween::Sequence();
    seq.Append(tween::LocalMoveX(target, 2.f, 1.f).OnComplete(Mark("move")))
        .AppendCallback(Mark("callback"))
        .AppendInterval(1.f);
    seq.OnComplete(Mark("seq"));
    firstFrame = Time::frameCount + 1;
    h.Step(2, kDt);
    // Only 0.1 s of 2 s has played. The rest runs inside this call, so all three entries carry the
    // same frame number 2.
    seq.Kill(true);
    EXPECT_EQ(log, (std::vector<std::string>{"move@2", "callback@2", "seq@2"}));
    EXPECT_FLOAT_EQ(target->localPosition().x, 2.f);
}

TEST_F(TweenSequenceTest, ADelayedChildWaitsInsideItsSlot) {
    TweenSequence seq = tween::Sequence();
    seq.Append(tween::LocalMoveX(target, 1.f, 0.1f).SetDelay(0.1f).OnStart(Mark("start")))
        .AppendCallback(Mark("after"));
    firstFrame = Time::frameCount + 1;
    // The child's delay counts towards its slot: 0.1 s of waiting plus 0.1 s of movement. So it
    // starts in frame 2 and the callback after it runs in frame 4.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.2f);
    h.Step(5, kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"start@2", "after@4"}));
}

}  // namespace
