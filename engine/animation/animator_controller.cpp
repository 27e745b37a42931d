/*
 * Collects a controller's parameters, states and transitions by name, then turns them into an
 * index-based snapshot for playback. The builders append source data and raise the revision;
 * compiled() rebuilds only when that revision differs from the one it last built. The build order
 * matters: parameters come first because states look up speed parameters, and states come before
 * the default state and transitions, which refer to them by index. Bad entries are logged and then
 * skipped or replaced by a usable value, so indices refer to the snapshot's lists, not the source
 * ones.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>

#include "engine/core/debug.h"

namespace engine {
namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Gates conditions at compile time. IfNot rejects triggers, and Equals and NotEqual reject floats,
// so a transition using such a pair is dropped.
bool ConditionFitsType(Mode mode, Type type) {
    switch (mode) {
        case Mode::If:
            return type == Type::Bool || type == Type::Trigger;
        case Mode::IfNot:
            return type == Type::Bool;
        case Mode::Greater:
        case Mode::Less:
            return type == Type::Float || type == Type::Int;
        case Mode::Equals:
        case Mode::NotEqual:
            return type == Type::Int;
    }
    // Reached only by a mode value outside the enum, which then fits no type.
    return false;
}

}  // namespace

int AnimatorController::Compiled::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// Also used while the snapshot is still being built, so it finds only parameters accepted so far.
// The result indexes both parameters and parameterHashes.
int AnimatorController::Compiled::FindParameter(int hash) const {
    for (size_t i = 0; i < parameterHashes.size(); ++i)
        if (parameterHashes[i] == hash) return static_cast<int>(i);
    return -1;
}

// The typed builders all end here, so each added parameter raises the revision and makes the next
// compiled() call rebuild.
void AnimatorController::AddParameter(AnimatorControllerParameter parameter) {
    parameters.push_back(std::move(parameter));
    ++revision_;
}

void AnimatorController::AddBool(std::string paramName, bool defaultValue) {
    AnimatorControllerParameter p{std::move(paramName), Type::Bool};
    p.defaultBool = defaultValue;
    AddParameter(std::move(p));
}

void AnimatorController::AddFloat(std::string paramName, float defaultValue) {
    AnimatorControllerParameter p{std::move(paramName), Type::Float};
    p.defaultFloat = defaultValue;
    AddParameter(std::move(p));
}

void AnimatorController::AddInt(std::string paramName, int defaultValue) {
    AnimatorControllerParameter p{std::move(paramName), Type::Int};
    p.defaultInt = defaultValue;
    AddParameter(std::move(p));
}

void AnimatorController::AddTrigger(std::string paramName) {
    AddParameter(AnimatorControllerParameter{std::move(paramName), Type::Trigger});
}

AnimatorState& AnimatorController::AddState(std::string stateName, AnimationClipPtr clip, float speed) {
    // The speed parameter starts empty; callers set it through the returned reference. The
    // revision rises here, not on those later edits, so edits made after a compile need
    // MarkChanged().
    states.push_back(AnimatorState{std::move(stateName), std::move(clip), speed, {}});
    ++revision_;
    return states.back();
}

// Starts with no conditions and default timing; the chained calls on the returned reference fill
// in the stored element itself. An empty source name means any state.
AnimatorStateTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    AnimatorStateTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions.push_back(std::move(t));
    ++revision_;
    return transitions.back();
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string to) {
    return AddTransition({}, std::move(to));
}

std::shared_ptr<const AnimatorController::Compiled> AnimatorController::compiled() const {
    // Playback code can call this often: an unchanged revision costs one comparison and repeats
    // none of the log messages below.
    if (compiled_ && compiledRevision_ == revision_) return compiled_;
    auto out = std::make_shared<Compiled>();
    const std::string label = name.empty() ? std::string("(unnamed)") : name;

    // Parameters: a duplicate name keeps the first.
    for (const auto& p : parameters) {
        int hash = AnimatorNameHash(p.name);
        // Duplicates are detected by hash, the same key used for lookups, so each hash maps to one
        // index.
        if (out->FindParameter(hash) >= 0) {
            Debug::LogErrorf("Animator controller '{}': parameter '{}' is declared twice; the first is used",
                             label, p.name);
            continue;
        }
        out->parameters.push_back(p);
        out->parameterHashes.push_back(hash);
    }

    // States and the bones their clips drive.
    for (const auto& s : states) {
        bool duplicate = false;
        for (const auto& existing : out->states) duplicate |= existing.name == s.name;
        if (duplicate) {
            Debug::LogErrorf("Animator controller '{}': state '{}' is declared twice; the first is used",
                             label, s.name);
            continue;
        }
        Compiled::State cs;
        cs.name = s.name;
        cs.clip = s.clip;
        cs.speed = s.speed;
        // A state without a clip lasts one second, does not loop, and adds no events or bones.
        cs.length = s.clip ? s.clip->safeLength() : 1.f;
        cs.loop = s.clip ? s.clip->loop : false;
        if (s.clip && s.clip->length <= 0)
            Debug::LogErrorf("Animator controller '{}': clip '{}' has length {}; playing it as 1 s", label,
                             s.clip->name, s.clip->length);
        cs.speedParameter = -1;
        if (!s.speedParameter.empty()) {
            int p = out->FindParameter(AnimatorNameHash(s.speedParameter));
            // The negative test must come first, since p is used as an index right after it. On
            // failure speedParameter stays -1 and the state is kept.
            if (p < 0 || out->parameters[p].type != Type::Float)
                Debug::LogErrorf(
                    "Animator controller '{}': state '{}' speed parameter '{}' is not a float "
                    "parameter; ignored",
                    label, s.name, s.speedParameter);
            else
                cs.speedParameter = p;
        }
        if (s.clip) {
            for (const auto& e : s.clip->events) {
                float at = e.SecondsIn(cs.length);
                if (at < 0 || at > cs.length) {
                    Debug::LogWarningf(
                        "Animator controller '{}': event '{}' at {} s lies outside clip '{}' "
                        "({} s); clamped",
                        label, e.functionName, at, s.clip->name, cs.length);
                    // With a 2 s clip, an event at 2.5 s moves to 2 s and one at -0.5 s moves to
                    // 0.
                    at = std::clamp(at, 0.f, cs.length);
                }
                cs.events.push_back({at, e});
            }
            // Stable, so events at the same time keep the order the clip lists them in.
            std::stable_sort(
                cs.events.begin(), cs.events.end(),
                [](const Compiled::Event& a, const Compiled::Event& b) { return a.seconds < b.seconds; });
            for (const auto& curve : s.clip->curves) {
                auto it = std::find(out->bones.begin(), out->bones.end(), curve.bone);
                // Computed before push_back can invalidate the iterator. For a new bone it equals
                // the old size, which is the slot about to be filled: with two bones known, a
                // third gets index 2.
                int bone = static_cast<int>(it - out->bones.begin());
                if (it == out->bones.end()) {
                    out->bones.push_back(curve.bone);
                    out->bonePositionDriven.push_back(false);
                    out->boneRotationDriven.push_back(false);
                }
                // Flags accumulate over all states' clips and are never cleared, so one clip with
                // position keys marks the bone as position-driven for the whole controller.
                if (!curve.positions.empty()) out->bonePositionDriven[bone] = true;
                if (!curve.rotations.empty()) out->boneRotationDriven[bone] = true;
                // Added for every curve, even when a bone repeats, to keep this list parallel to
                // the clip's curves.
                cs.curveBones.push_back(bone);
            }
        }
        out->states.push_back(std::move(cs));
    }

    if (!out->states.empty()) {
        // With no states this is skipped and the default stays -1.
        out->defaultState = defaultState.empty() ? 0 : out->FindState(defaultState);
        if (out->defaultState < 0) {
            Debug::LogErrorf("Animator controller '{}': default state '{}' does not exist; using '{}'", label,
                             defaultState, out->states[0].name);
            out->defaultState = 0;
        }
    }

    // Transitions: unknown states or parameters drop the transition (a wrong condition would fire it).
    for (const auto& t : transitions) {
        Compiled::Transition ct;
        // A missing source also yields -1, the any-state marker, so the validity test below checks
        // the source name too; otherwise a misspelt source would fire from everywhere.
        ct.from = t.from.empty() ? -1 : out->FindState(t.from);
        ct.to = out->FindState(t.to);
        ct.hasExitTime = t.hasExitTime;
        ct.exitTime = t.exitTime;
        ct.duration = std::max(0.f, t.duration);
        ct.canTransitionToSelf = t.canTransitionToSelf;
        bool valid = ct.to >= 0 && (t.from.empty() || ct.from >= 0);
        if (!valid)
            Debug::LogErrorf(
                "Animator controller '{}': transition '{}' -> '{}' names a missing state; dropped", label,
                t.from.empty() ? "Any State" : t.from, t.to);
        for (const auto& c : t.conditions) {
            // Avoids a second message for a transition already rejected over its states.
            if (!valid) break;
            int p = out->FindParameter(AnimatorNameHash(c.parameter));
            if (p < 0 || !ConditionFitsType(c.mode, out->parameters[p].type)) {
                Debug::LogErrorf(
                    "Animator controller '{}': transition '{}' -> '{}' tests '{}', which is missing "
                    "or of the wrong type; dropped",
                    label, t.from.empty() ? "Any State" : t.from, t.to, c.parameter);
                valid = false;
                break;
            }
            ct.conditions.push_back({c.mode, p, c.threshold});
            // A trigger tested by two conditions is listed once for consumption.
            if (out->parameters[p].type == Type::Trigger &&
                std::find(ct.triggers.begin(), ct.triggers.end(), p) == ct.triggers.end())
                ct.triggers.push_back(p);
        }
        if (!valid) continue;
        // Taken from the compiled list, so dropped transitions leave no gaps: if the second of
        // three is dropped, the third gets index 1.
        int index = static_cast<int>(out->transitions.size());
        out->transitions.push_back(std::move(ct));
        // Read from the stored element because ct has been moved from. Appending in source order
        // preserves the priority in which transitions are tested.
        if (out->transitions.back().from < 0)
            out->anyStateTransitions.push_back(index);
        else
            out->states[out->transitions.back().from].transitions.push_back(index);
    }

    // Replaces the cached pointer, not the old snapshot's contents, so an animator still holding
    // the previous one keeps valid indices until it fetches again.
    compiled_ = std::move(out);
    compiledRevision_ = revision_;
    return compiled_;
}

}  // namespace engine
