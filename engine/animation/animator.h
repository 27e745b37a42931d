#pragma once
// Plays an AnimatorController on this object: parameters, the current state (and the next one while a
// transition blends), clip events, bone poses and root motion.
//
// Animators advance once a frame in EnginePhase::Animators on scaled time (after OnUpdate, tweens and
// routines, before OnLateUpdate). In one advance, in this order:
//   1. if no transition is blending, the first transition that holds starts (any-state transitions first,
//      then the current state's, each in the order added); the triggers it tests are consumed;
//   2. the playing states advance by deltaTime x speed x state speed; a finished transition hands over;
//   3. root motion moves the object (or its RootMotionReceiver) while applyRootMotion is set;
//   4. the driven bones take the blended pose (bones driven by some clip of the controller but not by the
//      playing ones return to the pose they had when first bound);
//   5. the clip events passed this frame are sent, in time order, with SendMessage to every component of
//      this object, including several loops' worth when a long frame skips past them.
// Transitions are not interrupted once they blend.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class Animator : public Behaviour {
    ENGINE_COMPONENT(Animator)
public:
    Animator() = default;
    Animator(const Animator& other) = default;
    ~Animator() override;

    // Stable hash of a parameter name, usable in constant expressions and constructors.
    static constexpr int StringToHash(std::string_view name) { return AnimatorNameHash(name); }

    // --- controller ---
    const AnimatorControllerPtr& runtimeAnimatorController() const { return controller_; }
    // Another controller resets state and parameters to its defaults; the same controller changes nothing.
    void SetController(AnimatorControllerPtr controller);

    // --- parameters (unknown names and wrong types are logged once and ignored) ---
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value, name); }
    void SetBool(int hash, bool value) { SetBool(hash, value, {}); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int hash) const;  // also reads a trigger
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
    void SetFloat(int hash, float value) { SetFloat(hash, value, {}); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int hash) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value, name); }
    void SetInteger(int hash, int value) { SetInteger(hash, value, {}); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int hash) const;
    // A set trigger stays set until a transition that tests it is taken, or until ResetTrigger.
    void SetTrigger(std::string_view name) { SetTriggerValue(StringToHash(name), true, name); }
    void SetTrigger(int hash) { SetTriggerValue(hash, true, {}); }
    void ResetTrigger(std::string_view name) { SetTriggerValue(StringToHash(name), false, name); }
    void ResetTrigger(int hash) { SetTriggerValue(hash, false, {}); }

    // --- playback ---
    bool applyRootMotion = true;   // clips' root-motion velocity moves this object
    float speed = 1;               // multiplies every state's speed; negative values play as 0
    bool useUnscaledTime = false;  // advance on unscaled time (menus that play while the game is paused)
    bool keepAnimatorStateOnDisable =
        false;  // otherwise re-enabling restarts the default state with defaults

    // Empty when there is no controller.
    std::string GetCurrentStateName() const;
    bool IsInState(std::string_view stateName) const { return GetCurrentStateName() == stateName; }
    // Seconds played in the current state over its clip length (grows past 1; the fraction is the loop).
    float GetCurrentStateNormalizedTime() const;
    bool IsInTransition() const { return inTransition_; }
    // The state being blended to; empty when not in a transition.
    std::string GetNextStateName() const;
    // Jumps to a state at a normalised time, cancelling any transition; unknown names are logged.
    void Play(std::string_view stateName, float normalizedTime = 0);

    // Engine-facing: advances by dt seconds of animator time (before speed). The animator phase calls it.
    void Advance(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Playback {
        int state = -1;
        double time = 0;         // seconds played in the state (not wrapped)
        double windowStart = 0;  // the last advance's window, for exit times
        double windowEnd = 0;
        bool fresh = true;  // no advance yet: an event at time 0 still fires
    };
    struct ParameterValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct BoneBinding {
        Ref<Transform> bone;  // empty when the name was not found
        Vector3 restPosition;
        Quaternion restRotation;
    };
    struct PendingEvent {
        double order;  // fraction of this frame's advance at which the event falls
        const AnimationEvent* event;
    };

    void SetBool(int hash, bool value, std::string_view name);
    void SetFloat(int hash, float value, std::string_view name);
    void SetInteger(int hash, int value, std::string_view name);
    void SetTriggerValue(int hash, bool value, std::string_view name);
    // Index of a parameter of the expected type, or -1 (logged once).
    int ParameterFor(int hash, AnimatorControllerParameterType type, std::string_view name) const;

    void EnsureCompiled();
    void ResetToDefaults();
    void BindBones();
    void RestoreBones();
    void Enter(Playback& p, int state, double time) const;
    bool TryStartTransition();
    bool ConditionsHold(const AnimatorController::Compiled::Transition& t) const;
    bool ExitTimeReached(const AnimatorController::Compiled::Transition& t) const;
    float StateSpeed(int state) const;
    // Advances a playback; returns clip seconds actually played (for root motion).
    double AdvancePlayback(Playback& p, float dt);
    void CollectEvents(const Playback& p, double start, double end, std::vector<PendingEvent>& out) const;
    void ApplyRootMotion(double currentSeconds, double nextSeconds, float weight);
    void WritePose(float weight);
    float TransitionWeight() const;

    AnimatorControllerPtr controller_;
    std::shared_ptr<const AnimatorController::Compiled> compiled_;
    std::vector<ParameterValue> values_;  // parallel to compiled_->parameters
    Playback current_, next_;
    bool inTransition_ = false;
    float transitionElapsed_ = 0;
    float transitionDuration_ = 0;
    std::vector<BoneBinding> bones_;  // parallel to compiled_->bones
    bool bonesBound_ = false;
    bool wasDisabled_ = false;
    uint64_t controllerSerial_ = 0;  // bumped on every swap, so an event handler's swap ends the advance
    std::vector<PendingEvent> pendingEvents_;  // scratch
};

}  // namespace engine
