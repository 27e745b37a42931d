#pragma once
// The state machine an Animator plays: parameters with defaults, states with clips, and transitions with
// conditions, exit times and blend durations. Plain data, built once by content code and shared through
// AnimatorControllerPtr; animators compile it lazily (see compiled()).
//
//   auto c = std::make_shared<AnimatorController>("Robot");
//   c->AddBool("Run");
//   c->AddTrigger("Shoot");
//   c->AddState("Idle", idleClip);
//   c->AddState("Run", runClip);
//   c->AddTransition("Idle", "Run").If("Run").Duration(0.1f);
//   c->AddAnyStateTransition("Shoot").If("Shoot");
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {

// Stable 32-bit FNV-1a hash of a parameter or state name (Animator::StringToHash).
constexpr int AnimatorNameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot test a bool (If also a trigger); Greater / Less a float or int; Equals / NotEqual an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    AnimationClipPtr clip;       // null plays an empty one-second clip
    float speed = 1;             // clip seconds per animator second
    std::string speedParameter;  // float parameter multiplying speed; empty for none
};

struct AnimatorStateTransition {
    std::string from;                           // source state name; empty for a transition from any state
    std::string to;                             // destination state name
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;     // normalised time of the source state at which the transition may start
    float duration = 0.1f;  // blend length in animator seconds; 0 switches at once
    // Any-state transitions only: may restart the state it leads to. Off by default (unlike some
    // engines), so that "any state -> Dead while Dead is set" does not restart the clip every frame.
    bool canTransitionToSelf = false;

    // Chainable builders.
    AnimatorStateTransition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorStateTransition& If(std::string p) { return When(AnimatorConditionMode::If, std::move(p)); }
    AnimatorStateTransition& IfNot(std::string p) { return When(AnimatorConditionMode::IfNot, std::move(p)); }
    AnimatorStateTransition& Greater(std::string p, float v) {
        return When(AnimatorConditionMode::Greater, std::move(p), v);
    }
    AnimatorStateTransition& Less(std::string p, float v) {
        return When(AnimatorConditionMode::Less, std::move(p), v);
    }
    AnimatorStateTransition& Equals(std::string p, int v) {
        return When(AnimatorConditionMode::Equals, std::move(p), static_cast<float>(v));
    }
    AnimatorStateTransition& NotEqual(std::string p, int v) {
        return When(AnimatorConditionMode::NotEqual, std::move(p), static_cast<float>(v));
    }
    AnimatorStateTransition& ExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
    AnimatorStateTransition& Duration(float seconds) {
        duration = seconds;
        return *this;
    }
    AnimatorStateTransition& CanTransitionToSelf(bool can) {
        canTransitionToSelf = can;
        return *this;
    }
};

class AnimatorController {
public:
    // What an animator plays: names resolved to indices, bad data logged once and dropped.
    struct Compiled {
        struct Condition {
            AnimatorConditionMode mode;
            int parameter;  // index into parameters
            float threshold;
        };
        struct Transition {
            int from;  // state index, -1 for any state
            int to;
            std::vector<Condition> conditions;
            std::vector<int> triggers;  // trigger parameters consumed when the transition is taken
            bool hasExitTime;
            float exitTime;
            float duration;
            bool canTransitionToSelf;
        };
        struct Event {
            float seconds;  // within the clip, clamped to its length
            AnimationEvent event;
        };
        struct State {
            std::string name;
            AnimationClipPtr clip;  // may be null
            float speed;
            float length;  // safe clip length
            bool loop;
            int speedParameter;            // -1 for none
            std::vector<int> transitions;  // indices of transitions leaving this state, in order
            std::vector<Event> events;     // sorted by seconds
            std::vector<int> curveBones;   // per clip curve (as compiled): index into bones
        };
        std::vector<AnimatorControllerParameter> parameters;
        std::vector<State> states;
        std::vector<Transition> transitions;
        std::vector<int> anyStateTransitions;  // checked before the current state's own
        std::vector<std::string> bones;        // every bone any clip drives
        std::vector<bool> bonePositionDriven, boneRotationDriven;
        int defaultState = -1;

        int FindState(std::string_view name) const;
        int FindParameter(int hash) const;
        std::vector<int> parameterHashes;
    };

    explicit AnimatorController(std::string name = {}) : name(std::move(name)) {}

    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::deque<AnimatorState> states;  // deque: references from AddState stay valid
    std::deque<AnimatorStateTransition> transitions;
    std::string defaultState;  // empty: the first state

    void AddParameter(AnimatorControllerParameter parameter);
    void AddBool(std::string name, bool defaultValue = false);
    void AddFloat(std::string name, float defaultValue = 0);
    void AddInt(std::string name, int defaultValue = 0);
    void AddTrigger(std::string name);
    AnimatorState& AddState(std::string name, AnimationClipPtr clip, float speed = 1);
    AnimatorStateTransition& AddTransition(std::string from, std::string to);
    AnimatorStateTransition& AddAnyStateTransition(std::string to);

    // Call after editing the fields directly once an animator has played the controller.
    void MarkChanged() { ++revision_; }
    // The compiled form, rebuilt when the controller changed through its builders or MarkChanged.
    std::shared_ptr<const Compiled> compiled() const;

private:
    uint64_t revision_ = 1;
    mutable uint64_t compiledRevision_ = 0;
    mutable std::shared_ptr<const Compiled> compiled_;
};

using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

}  // namespace engine
