/*
 * Plays the states of an animator controller on the transforms under an object. In the engine's
 * animator phase, Advance starts a transition if one is due, moves the playback times, applies
 * root motion, writes the blended pose and last sends the events that were passed. Parameter
 * values, bone bindings and state indices fit only the compiled controller they were made for, so
 * EnsureCompiled runs before the setters, Play and Advance use them. The live list, kept by
 * OnEnable and OnDisable, decides which animators are advanced.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/animation/root_motion_receiver.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {
namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;
using Compiled = AnimatorController::Compiled;

// Live animators in enable order; they remove themselves when disabled or destroyed.
std::vector<Animator*>& LiveAnimators() {
    static std::vector<Animator*> live;
    return live;
}

void AdvanceAll() {
    // Event handlers run inside Advance and may enable, disable or destroy animators, which
    // changes the live list, so the loop walks a copy and tests each entry again. An animator
    // enabled during the pass is first advanced in the next one.
    std::vector<Ref<Animator>> snapshot(LiveAnimators().begin(), LiveAnimators().end());
    for (auto& a : snapshot) {
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Advance(a->useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
    }
}

void EnsureHookInstalled() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::SetHook(EnginePhase::Animators, "engine.animators", AdvanceAll, 0);
}

// Logs a message once per key for the life of the process (parameter typos would otherwise log every frame).
void WarnOnce(const std::string& key, const std::string& message) {
    static std::set<std::string> warned;
    // Limits the memory held by the key set; once it is over the limit, new warnings are dropped
    // too.
    if (warned.size() > 10000) return;
    if (warned.insert(key).second) Debug::LogWarning(message);
}

// Depth-first search by object name under root (root excluded); a name with '/' is a path.
Transform* FindBone(Transform* root, const std::string& name) {
    if (name.find('/') != std::string::npos) return root->Find(name);
    // The first match wins, and a child's whole subtree is searched before its next sibling. A
    // deep object under an earlier child therefore hides a direct child of the same name further
    // on.
    for (Transform* child : root->children()) {
        if (child->gameObject() && child->gameObject()->name == name) return child;
        if (Transform* found = FindBone(child, name)) return found;
    }
    return nullptr;
}

double SampleTime(double time, float length, bool loop) {
    // The length must be above 0. Time 2.5 in a looping clip of 2 seconds samples at 0.5, while a
    // clip that does not loop stays at 2.
    if (loop) return std::fmod(std::max(0.0, time), static_cast<double>(length));
    return std::min(time, static_cast<double>(length));
}

// Loops a single advance may fire events for; a longer skip keeps only the last ones.
constexpr double kMaxEventLoopsPerAdvance = 64;

}  // namespace

Animator::~Animator() {
    // Repeats the removal done on disable and destroy, so the list holds no pointer to a deleted
    // animator even if neither callback ran.
    auto& live = LiveAnimators();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void Animator::OnEnable() {
    EnsureHookInstalled();
    auto& live = LiveAnimators();
    if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
    // Enabling again restarts the default state and parameters unless keepAnimatorStateOnDisable
    // is set.
    if (wasDisabled_ && !keepAnimatorStateOnDisable) ResetToDefaults();
    wasDisabled_ = false;
}

void Animator::OnDisable() {
    auto& live = LiveAnimators();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    wasDisabled_ = true;
}

void Animator::OnDestroy() {
    auto& live = LiveAnimators();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void Animator::SetController(AnimatorControllerPtr controller) {
    if (controller == controller_) return;
    // This has to come before compiled_ is reset, because the old compiled data tells which bones
    // and channels were driven.
    RestoreBones();
    controller_ = std::move(controller);
    compiled_.reset();
    // Advance compares this number to notice that an event handler has swapped the controller.
    ++controllerSerial_;
    EnsureCompiled();
}

void Animator::EnsureCompiled() {
    if (!controller_) {
        // Without a controller, everything indexed by the old compiled data is dropped along with
        // it.
        compiled_.reset();
        values_.clear();
        bones_.clear();
        bonesBound_ = false;
        current_ = next_ = Playback{};
        inTransition_ = false;
        return;
    }
    auto latest = controller_->compiled();
    // The same compiled object means that values, bindings and state indices still fit, so the
    // usual call ends here.
    if (latest == compiled_) return;
    // A new controller or an edited one: start over from its defaults.
    RestoreBones();
    compiled_ = std::move(latest);
    // The next Advance binds the bones again. They were put back to rest above, so the rest pose
    // recorded then is not an animated one.
    bones_.clear();
    bonesBound_ = false;
    ResetToDefaults();
}

void Animator::ResetToDefaults() {
    if (!compiled_) return;
    values_.assign(compiled_->parameters.size(), ParameterValue{});
    for (size_t i = 0; i < values_.size(); ++i) {
        const auto& p = compiled_->parameters[i];
        values_[i].f = p.defaultFloat;
        values_[i].i = p.defaultInt;
        // A trigger starts unset whatever its default says, so that no transition fires from it on
        // entry.
        values_[i].b = p.type == Type::Trigger ? false : p.defaultBool;
    }
    inTransition_ = false;
    transitionElapsed_ = transitionDuration_ = 0;
    next_ = Playback{};
    current_ = Playback{};
    if (compiled_->defaultState >= 0) Enter(current_, compiled_->defaultState, 0);
}

void Animator::BindBones() {
    // Marked before the search, so a missing bone is not looked up again on each frame. A bone
    // added to the hierarchy later is picked up only after the bindings have been dropped.
    bonesBound_ = true;
    if (!compiled_) return;
    bones_.assign(compiled_->bones.size(), BoneBinding{});
    for (size_t i = 0; i < bones_.size(); ++i) {
        Transform* bone = FindBone(transform(), compiled_->bones[i]);
        if (!bone) {
            WarnOnce("bone:" + std::to_string(GetInstanceID()) + ":" + compiled_->bones[i],
                     fmt::format("Animator on '{}': bone '{}' not found under it; its curves are ignored",
                                 gameObject() ? gameObject()->name : "?", compiled_->bones[i]));
            // The empty slot stays, since bones_ must keep the same indices as compiled_->bones.
            continue;
        }
        // The local pose at this moment becomes the rest pose: the base for channels a clip does
        // not drive, and what RestoreBones returns to.
        bones_[i] = BoneBinding{Ref<Transform>(bone), bone->localPosition(), bone->localRotation()};
    }
}

void Animator::RestoreBones() {
    if (!compiled_) return;
    // Before the bones are bound the list is empty and nothing is written.
    for (size_t i = 0; i < bones_.size() && i < compiled_->bones.size(); ++i) {
        Transform* bone = bones_[i].bone.get();
        if (!bone) continue;
        if (compiled_->bonePositionDriven[i]) bone->SetLocalPosition(bones_[i].restPosition);
        if (compiled_->boneRotationDriven[i]) bone->SetLocalRotation(bones_[i].restRotation);
    }
}

void Animator::Enter(Playback& p, int state, double time) const {
    p = Playback{};
    p.state = state;
    p.time = std::max(0.0, time);
    // The empty window together with fresh lets an event placed exactly at the entry time fire on
    // the first advance.
    p.windowStart = p.windowEnd = p.time;
    p.fresh = true;
}

// --- parameters ---

int Animator::ParameterFor(int hash, Type type, std::string_view name) const {
    // Built only for messages: setters run every frame.
    auto label = [&] { return name.empty() ? fmt::format("#{}", hash) : std::string(name); };
    if (!compiled_) {
        WarnOnce("nocontroller:" + std::to_string(GetInstanceID()),
                 fmt::format("Animator on '{}' has no controller; parameter '{}' ignored",
                             gameObject() ? gameObject()->name : "?", label()));
        return -1;
    }
    int index = compiled_->FindParameter(hash);
    const std::string& controllerName = controller_->name;
    if (index < 0) {
        // The key holds the compiled object's address, so animators that use the same one share a
        // single warning for each unknown parameter.
        WarnOnce(
            fmt::format("param:{}:{}", static_cast<const void*>(compiled_.get()), hash),
            fmt::format("Animator controller '{}' has no parameter '{}'; ignored", controllerName, label()));
        return -1;
    }
    Type actual = compiled_->parameters[index].type;
    // Bool access also works on a trigger, but trigger access on a plain bool is refused.
    bool fits = actual == type || (type == Type::Bool && actual == Type::Trigger);
    if (!fits) {
        WarnOnce(fmt::format("type:{}:{}:{}", static_cast<const void*>(compiled_.get()), hash,
                             static_cast<int>(type)),
                 fmt::format("Animator controller '{}': parameter '{}' is used with the wrong type; ignored",
                             controllerName, compiled_->parameters[index].name));
        return -1;
    }
    return index;
}

void Animator::SetBool(int hash, bool value, std::string_view name) {
    EnsureCompiled();
    int i = ParameterFor(hash, Type::Bool, name);
    if (i >= 0) values_[i].b = value;
}

bool Animator::GetBool(int hash) const {
    // Getters are const and do not refresh the compiled controller, so after an edit they still
    // read the old values until a setter, Play or Advance has run.
    int i = ParameterFor(hash, Type::Bool, {});
    return i >= 0 && i < static_cast<int>(values_.size()) ? values_[i].b : false;
}

void Animator::SetFloat(int hash, float value, std::string_view name) {
    EnsureCompiled();
    int i = ParameterFor(hash, Type::Float, name);
    if (i >= 0) values_[i].f = value;
}

float Animator::GetFloat(int hash) const {
    int i = ParameterFor(hash, Type::Float, {});
    return i >= 0 && i < static_cast<int>(values_.size()) ? values_[i].f : 0.f;
}

void Animator::SetInteger(int hash, int value, std::string_view name) {
    EnsureCompiled();
    int i = ParameterFor(hash, Type::Int, name);
    if (i >= 0) values_[i].i = value;
}

int Animator::GetInteger(int hash) const {
    int i = ParameterFor(hash, Type::Int, {});
    return i >= 0 && i < static_cast<int>(values_.size()) ? values_[i].i : 0;
}

void Animator::SetTriggerValue(int hash, bool value, std::string_view name) {
    EnsureCompiled();
    int i = ParameterFor(hash, Type::Trigger, name);
    // A set trigger does not expire at the end of the frame; it can wait through later frames
    // until a transition uses it up.
    if (i >= 0) values_[i].b = value;
}

// --- state queries ---

std::string Animator::GetCurrentStateName() const {
    if (!compiled_ || current_.state < 0) return {};
    return compiled_->states[current_.state].name;
}

std::string Animator::GetNextStateName() const {
    if (!compiled_ || !inTransition_ || next_.state < 0) return {};
    return compiled_->states[next_.state].name;
}

float Animator::GetCurrentStateNormalizedTime() const {
    if (!compiled_ || current_.state < 0) return 0;
    // The value is not wrapped: two and a half loops give 2.5, and it also grows past 1 in a state
    // that does not loop. During a blend it still describes the state being left.
    return static_cast<float>(current_.time / compiled_->states[current_.state].length);
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    EnsureCompiled();
    if (!compiled_) return;
    int s = compiled_->FindState(stateName);
    if (s < 0) {
        Debug::LogWarningf("Animator controller '{}' has no state '{}'; Play ignored", controller_->name,
                           stateName);
        return;
    }
    // Play cuts off a running blend and shows the new state without one. The start is a fraction
    // of the state's length, so 0.5 in a state of 2 seconds begins at 1 second, and Enter raises a
    // negative start to 0.
    inTransition_ = false;
    next_ = Playback{};
    Enter(current_, s, static_cast<double>(normalizedTime) * compiled_->states[s].length);
}

// --- transitions ---

bool Animator::ConditionsHold(const Compiled::Transition& t) const {
    // All conditions must hold, so an empty list passes.
    for (const auto& c : t.conditions) {
        const ParameterValue& v = values_[c.parameter];
        const bool isInt = compiled_->parameters[c.parameter].type == Type::Int;
        switch (c.mode) {
            case Mode::If:
                if (!v.b) return false;
                break;
            case Mode::IfNot:
                if (v.b) return false;
                break;
            case Mode::Greater:
                if (!(isInt ? v.i > c.threshold : v.f > c.threshold)) return false;
                break;
            case Mode::Less:
                if (!(isInt ? v.i < c.threshold : v.f < c.threshold)) return false;
                break;
            case Mode::Equals:
                // Equality reads the integer value and rounds the threshold to the nearest whole
                // number, so 2.6 is compared as 3.
                if (v.i != static_cast<int>(std::lround(c.threshold))) return false;
                break;
            case Mode::NotEqual:
                if (v.i == static_cast<int>(std::lround(c.threshold))) return false;
                break;
        }
    }
    return true;
}

bool Animator::ExitTimeReached(const Compiled::Transition& t) const {
    if (!t.hasExitTime) return true;
    const auto& state = compiled_->states[current_.state];
    const double e = t.exitTime;
    // Transitions are checked before time moves, so this window is the one from the previous
    // advance. An exit time is therefore acted on one advance after playback has passed it.
    const double a = current_.windowStart / state.length;
    const double b = current_.windowEnd / state.length;
    if (e <= 0) return true;
    // A looping state offers an exit time below 1 once per loop, when its time passes it.
    if (state.loop && e < 1) return std::floor(b - e) - std::floor(a - e) >= 1;
    // Otherwise the exit stays open once reached: 1.5 on a looping state opens after one and a
    // half loops and does not close again.
    return b >= e;
}

bool Animator::TryStartTransition() {
    auto consider = [&](int index) {
        const auto& t = compiled_->transitions[index];
        // Without this test an any-state transition would restart its own target on every check
        // for which its conditions hold.
        if (t.from < 0 && t.to == current_.state && !t.canTransitionToSelf) return false;
        if (!ExitTimeReached(t) || !ConditionsHold(t)) return false;
        // Triggers are used up only when the transition really starts; a refused one leaves them
        // set for other transitions or later frames.
        for (int trigger : t.triggers) values_[trigger].b = false;
        if (t.duration <= 0) {
            Enter(current_, t.to, 0);
        } else {
            Enter(next_, t.to, 0);
            inTransition_ = true;
            transitionElapsed_ = 0;
            transitionDuration_ = t.duration;
        }
        return true;
    };
    // Any-state transitions go before the state's own, and the first that passes in list order
    // wins, so one call starts at most one transition.
    for (int index : compiled_->anyStateTransitions)
        if (consider(index)) return true;
    // Copy: a zero-duration transition replaces current_ while its list is read.
    const int from = current_.state;
    for (int index : compiled_->states[from].transitions)
        if (consider(index)) return true;
    return false;
}

float Animator::TransitionWeight() const {
    if (!inTransition_) return 0;
    if (transitionDuration_ <= 0) return 1;
    return std::clamp(transitionElapsed_ / transitionDuration_, 0.f, 1.f);
}

// --- advancing ---

float Animator::StateSpeed(int state) const {
    const auto& s = compiled_->states[state];
    float v = s.speed * speed;
    if (s.speedParameter >= 0) v *= values_[s.speedParameter].f;
    // The factors multiply: a state speed of 2, an animator speed of 0.5 and a parameter of 1.5
    // give 1.5. A negative product becomes 0, so playback stops and does not run backwards.
    return std::max(0.f, v);
}

double Animator::AdvancePlayback(Playback& p, float dt) {
    const auto& s = compiled_->states[p.state];
    const double start = p.time;
    const double end = start + static_cast<double>(dt) * StateSpeed(p.state);
    p.windowStart = start;
    p.windowEnd = end;
    p.time = end;
    if (s.loop) return end - start;
    const double len = s.length;
    // Returns the seconds of clip really played, which root motion needs. Going from 0.9 to 1.2 in
    // a clip of 1 second that does not loop returns 0.1, and later advances return 0 although
    // p.time keeps growing.
    return std::max(0.0, std::min(end, len) - std::min(start, len));
}

void Animator::CollectEvents(const Playback& p, double start, double end,
                             std::vector<PendingEvent>& out) const {
    const auto& s = compiled_->states[p.state];
    if (s.events.empty() || end < start) return;
    const double span = end - start;
    auto push = [&](double at, const AnimationEvent& e) {
        // The order is the event's place within the window, from 0 to 1, so events of two blended
        // states can be sorted together even if their speeds differ. In a window from 1 to 1.5, an
        // event at 1.25 gets 0.5.
        out.push_back({span > 0 ? (at - start) / span : 0.0, &e});
    };
    // An event at start fires only on the state's first advance (its window is then closed at both ends).
    auto inWindow = [&](double at) { return (at > start || (p.fresh && at >= start)) && at <= end; };
    // Time is not wrapped here, so an event fires at most once for each entry into the state.
    if (!s.loop) {
        for (const auto& e : s.events)
            if (inWindow(e.seconds)) push(e.seconds, e.event);
        return;
    }
    const double len = s.length;
    double firstLoop = std::floor(start / len);
    const double lastLoop = std::floor(end / len);
    // A jump from loop 0 to loop 200 starts collecting at loop 136.
    if (lastLoop - firstLoop > kMaxEventLoopsPerAdvance) firstLoop = lastLoop - kMaxEventLoopsPerAdvance;
    for (double loop = firstLoop; loop <= lastLoop; ++loop)
        for (const auto& e : s.events) {
            // In a clip of 2 seconds, an event at 0.5 falls at 4.5 in loop 2. The first and last
            // loops may be covered only in part, so each time is still tested against the window.
            double at = loop * len + e.seconds;
            if (inWindow(at)) push(at, e.event);
        }
}

void Animator::Advance(float dt) {
    EnsureCompiled();
    if (!compiled_ || current_.state < 0 || !gameObject()) return;
    if (!bonesBound_) BindBones();
    dt = std::max(0.f, dt);
    // Event handlers may destroy this animator or change its controller; the reference and the
    // serial taken here let the event loop below detect both.
    Ref<Animator> self(this);
    const uint64_t serial = controllerSerial_;

    // 1. Transitions.
    if (!inTransition_) TryStartTransition();

    // 2. Time.
    pendingEvents_.clear();
    // The state being left keeps playing and firing its events throughout a blend.
    const double currentPlayed = AdvancePlayback(current_, dt);
    CollectEvents(current_, current_.windowStart, current_.windowEnd, pendingEvents_);
    // Cleared only after CollectEvents has read it, so the entry time counts once.
    current_.fresh = false;
    double nextPlayed = 0;
    if (inTransition_) {
        nextPlayed = AdvancePlayback(next_, dt);
        CollectEvents(next_, next_.windowStart, next_.windowEnd, pendingEvents_);
        next_.fresh = false;
        // Blend time follows the animator's own speed but not the speed of either state, so an
        // animator speed of 0 also freezes the blend.
        transitionElapsed_ += dt * std::max(0.f, speed);
    }
    const float weight = TransitionWeight();

    // 3. Root motion, 4. pose.
    if (applyRootMotion) ApplyRootMotion(currentPlayed, nextPlayed, weight);
    WritePose(weight);
    // The switch comes after root motion and pose, which still need both playbacks. The weight has
    // reached 1 by then, so the new state is already shown in full, and it carries on from the
    // time it gained during the blend.
    if (inTransition_ && transitionElapsed_ >= transitionDuration_) {
        current_ = next_;
        next_ = Playback{};
        inTransition_ = false;
    }

    // 5. Events, in the order they fall within this frame.
    std::stable_sort(pendingEvents_.begin(), pendingEvents_.end(),
                     [](const PendingEvent& a, const PendingEvent& b) { return a.order < b.order; });
    auto events = pendingEvents_;  // a handler may advance another animator's scratch, never this one's
    // The pending events point to data reached through the compiled controller, which a handler
    // could replace during the loop.
    const auto keepAlive = compiled_;
    for (const auto& pe : events) {
        GameObject* owner = gameObject();
        if (!owner) return;
        owner->SendMessage(pe.event->functionName, pe.event->argument);
        // A handler may destroy or deactivate us, or swap the controller: the rest of this frame is void.
        if (!self || !isActiveAndEnabled() || controllerSerial_ != serial) return;
    }
}

void Animator::ApplyRootMotion(double currentSeconds, double nextSeconds, float weight) {
    auto clipOf = [&](const Playback& p) -> const AnimationClip* {
        return p.state >= 0 ? compiled_->states[p.state].clip.get() : nullptr;
    };
    Vector3 localDelta = Vector3::zero();
    float yaw = 0;
    if (const AnimationClip* c = clipOf(current_)) {
        // Both clips add their motion by blend weight: at weight 0.25 the old one counts for 0.75
        // and the new one for 0.25.
        float share = inTransition_ ? 1 - weight : 1;
        localDelta += c->rootMotionVelocity * static_cast<float>(currentSeconds * share);
        yaw += c->rootMotionAngularVelocity * static_cast<float>(currentSeconds * share);
    }
    if (inTransition_)
        if (const AnimationClip* c = clipOf(next_)) {
            localDelta += c->rootMotionVelocity * static_cast<float>(nextSeconds * weight);
            yaw += c->rootMotionAngularVelocity * static_cast<float>(nextSeconds * weight);
        }
    // With no movement the transform is left alone and a receiver is not called.
    if (localDelta.sqrMagnitude() == 0 && yaw == 0) return;
    Transform* t = transform();
    const Quaternion rotation = t->rotation();
    const Vector3 worldDelta = rotation * localDelta;
    // The yaw turns about the object's own up axis. Placing it between the rotation and its
    // inverse gives the same turn in world space, so worldTurn * rotation equals rotation * yaw.
    const Quaternion worldTurn =
        rotation * Quaternion::AngleAxis(yaw, Vector3::up()) * Quaternion::Inverse(rotation);
    // A receiver on the same object takes over the movement, and the transform is then not changed
    // here.
    if (auto* receiver = GetComponent<RootMotionReceiver>()) {
        receiver->OnAnimatorMove(worldDelta, worldTurn);
        return;
    }
    // Normalizing keeps rounding errors from building up over many frames.
    t->SetPositionAndRotation(t->position() + worldDelta, (worldTurn * rotation).normalized());
}

void Animator::WritePose(float weight) {
    const size_t n = bones_.size();
    if (n == 0) return;
    // Each side starts from the rest pose and takes what its clip drives. The buffers are kept: every robot
    // writes its pose every frame.
    thread_local std::vector<Vector3> posA, posB;
    thread_local std::vector<Quaternion> rotA, rotB;
    posA.resize(n);
    rotA.resize(n);
    for (size_t i = 0; i < n; ++i) {
        posA[i] = bones_[i].restPosition;
        rotA[i] = bones_[i].restRotation;
    }
    auto sample = [&](const Playback& p, std::vector<Vector3>& pos, std::vector<Quaternion>& rot) {
        if (p.state < 0) return;
        const auto& s = compiled_->states[p.state];
        if (!s.clip) return;
        // Playback time runs on without wrapping, so it is brought into the clip's range before
        // sampling.
        const float t = static_cast<float>(SampleTime(p.time, s.length, s.loop));
        const auto& curves = s.clip->curves;
        for (size_t c = 0; c < curves.size() && c < s.curveBones.size(); ++c) {
            // Maps the clip's curve to its slot in bones_. A negative index turns into a huge
            // number in this cast and is skipped by the range check.
            const size_t b = static_cast<size_t>(s.curveBones[c]);
            if (b >= n) continue;
            if (!curves[c].positions.empty()) pos[b] = curves[c].SamplePosition(t);
            if (!curves[c].rotations.empty()) rot[b] = curves[c].SampleRotation(t);
        }
    };
    sample(current_, posA, rotA);
    if (inTransition_) {
        posB.resize(n);
        rotB.resize(n);
        for (size_t i = 0; i < n; ++i) {
            posB[i] = bones_[i].restPosition;
            rotB[i] = bones_[i].restRotation;
        }
        sample(next_, posB, rotB);
    }
    for (size_t i = 0; i < n; ++i) {
        Transform* bone = bones_[i].bone.get();
        if (!bone) continue;
        // A bone that only one of the two clips drives blends to or from its rest pose.
        Vector3 p = inTransition_ ? Vector3::LerpUnclamped(posA[i], posB[i], weight) : posA[i];
        Quaternion r = inTransition_ ? Quaternion::SlerpUnclamped(rotA[i], rotB[i], weight) : rotA[i];
        // Channels not marked as driven are not written, so a position or rotation set by other
        // code stays.
        if (compiled_->bonePositionDriven[i]) bone->SetLocalPosition(p);
        if (compiled_->boneRotationDriven[i]) bone->SetLocalRotation(r);
    }
}

}  // namespace engine
