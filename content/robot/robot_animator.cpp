/*
 * Keyframes the robot's poses into clips and wires them into two state machines, one for ordinary
 * weapons and one for the reach weapons. Each clip function returns a fresh clip whose curves are
 * tied to bones by name, with rotations in degrees. Build declares the parameters, adds the clips
 * as states and links the states by name, so a renamed state or parameter has to change in each
 * string that uses it. The machine is driven through those parameters and reports back through
 * named clip events such as "ShootNow". Each controller is built on first use and then shared.
 */
#include "content/robot/robot_animator.h"

#include <memory>

#include "content/robot/robot_rig.h"

namespace content::robot {

using engine::AnimationClip;
using engine::AnimationClipPtr;
using engine::Vector3;

namespace {

// Arms hang slightly away from the body when nothing else poses them.
constexpr float kArmSpread = 8;

// Each moving curve ends on the value it began with, so the loop from 1.6 s back to 0 shows no
// jump.
AnimationClipPtr Idle() {
    auto clip = std::make_shared<AnimationClip>("Idle", 1.6f, true);
    clip->Bone(bone::kHips)
        .Position(0, {0, kHipHeight, 0})
        .Position(0.8f, {0, kHipHeight - 0.025f, 0})
        .Position(1.6f, {0, kHipHeight, 0});
    clip->Bone(bone::kChest).Euler(0, {0, 0, 0}).Euler(0.8f, {3, 0, 0}).Euler(1.6f, {0, 0, 0});
    clip->Bone(bone::kLeftUpperArm)
        .Euler(0, {0, 0, -kArmSpread})
        .Euler(0.8f, {-4, 0, -kArmSpread - 3})
        .Euler(1.6f, {0, 0, -kArmSpread});
    // A negative x angle swings a hanging arm forward, so the right arm is held up in front by
    // about 40 degrees and its forearm bends 30 more. The z angle is mirrored, negative on the
    // left and positive on the right, which leans both arms outwards.
    clip->Bone(bone::kRightUpperArm)
        .Euler(0, {-40, 0, kArmSpread})
        .Euler(0.8f, {-44, 0, kArmSpread + 3})
        .Euler(1.6f, {-40, 0, kArmSpread});
    clip->Bone(bone::kRightForearm).Euler(0, {-30, 0, 0});
    clip->Bone(bone::kHead).Euler(0, {0, -6, 0}).Euler(0.8f, {0, 6, 0}).Euler(1.6f, {0, -6, 0});
    return clip;
}

// Keys and events are placed at fractions of the stride L, so a new L changes the pace and keeps
// hips, limbs and events in step.
AnimationClipPtr Run() {
    constexpr float L = 0.6f;
    auto clip = std::make_shared<AnimationClip>("Run", L, true);
    // The hips dip and rise twice per stride, once for each leg: 0.91 high at 0, 0.3 and 0.6 s,
    // and 0.98 at 0.15 and 0.45 s.
    clip->Bone(bone::kHips)
        .Position(0, {0, kHipHeight - 0.04f, 0})
        .Position(L / 4, {0, kHipHeight + 0.03f, 0})
        .Position(L / 2, {0, kHipHeight - 0.04f, 0})
        .Position(3 * L / 4, {0, kHipHeight + 0.03f, 0})
        .Position(L, {0, kHipHeight - 0.04f, 0});
    clip->Bone(bone::kSpine).Euler(0, {12, 0, 0});
    clip->Bone(bone::kLeftThigh).Euler(0, {-35, 0, 0}).Euler(L / 2, {35, 0, 0}).Euler(L, {-35, 0, 0});
    clip->Bone(bone::kRightThigh).Euler(0, {35, 0, 0}).Euler(L / 2, {-35, 0, 0}).Euler(L, {35, 0, 0});
    clip->Bone(bone::kLeftShin)
        .Euler(0, {10, 0, 0})
        .Euler(L / 4, {60, 0, 0})
        .Euler(L / 2, {5, 0, 0})
        .Euler(L, {10, 0, 0});
    // This is the left shin's curve moved on by half a stride: the 60 degree bend at L / 4 comes
    // here at 3 * L / 4. Edit both together or the legs fall out of step.
    clip->Bone(bone::kRightShin)
        .Euler(0, {5, 0, 0})
        .Euler(L / 2, {10, 0, 0})
        .Euler(3 * L / 4, {60, 0, 0})
        .Euler(L, {5, 0, 0});
    clip->Bone(bone::kLeftUpperArm)
        .Euler(0, {30, 0, -kArmSpread})
        .Euler(L / 2, {-30, 0, -kArmSpread})
        .Euler(L, {30, 0, -kArmSpread});
    // The right arm swings through 20 degrees against the left arm's 60 and stays raised in front,
    // between -50 and -30.
    clip->Bone(bone::kRightUpperArm)
        .Euler(0, {-50, 0, kArmSpread})
        .Euler(L / 2, {-30, 0, kArmSpread})
        .Euler(L, {-50, 0, kArmSpread});
    clip->Bone(bone::kRightForearm).Euler(0, {-35, 0, 0});
    // A foot meets the ground at each quarter turn of the stride.
    clip->AddEvent(L * 0.25f, "PlayLeftLegParticle");
    clip->AddEvent(L * 0.75f, "PlayRightLegParticle");
    return clip;
}

AnimationClipPtr Shoot() {
    auto clip = std::make_shared<AnimationClip>("Shoot", 0.4f, false);
    // Gun arm straight at the target, a kick back on every shot of the burst.
    clip->Bone(bone::kRightUpperArm).Euler(0, {-85, 0, 4}).Euler(0.4f, {-85, 0, 4});
    clip->Bone(bone::kRightForearm)
        .Euler(0, {0, 0, 0})
        .Euler(0.12f, {-12, 0, 0})
        .Euler(0.2f, {0, 0, 0})
        .Euler(0.3f, {-12, 0, 0})
        .Euler(0.4f, {0, 0, 0});
    clip->Bone(bone::kLeftUpperArm).Euler(0, {-60, 0, -20});
    clip->Bone(bone::kChest).Euler(0, {0, 0, 0}).Euler(0.12f, {-5, 0, 0}).Euler(0.4f, {0, 0, 0});
    // The event comes at 0.1 s, just before the first recoil peaks at 0.12 s. The second recoil,
    // at 0.3 s, has no event of its own.
    clip->AddEvent(0.1f, "ShootNow", 1);
    return clip;
}

// The reach weapons' throw: the left arm, which holds the model, flung at the target and held out while the
// head flies; the chest turns into it.
AnimationClipPtr Throw() {
    // The last pose (upper arm at -88, 0, -6, forearm straight, chest turned to -12) is the first
    // pose of Reel, so the two clips must be edited together to avoid a jump. No event is added
    // here, so the "Shoot" state of the reach controller sends no "ShootNow".
    auto clip = std::make_shared<AnimationClip>("Throw", 0.5f, false);
    clip->Bone(bone::kLeftUpperArm)
        .Euler(0, {-40, 0, -20})
        .Euler(0.08f, {-95, 0, -6})
        .Euler(0.5f, {-88, 0, -6});
    clip->Bone(bone::kLeftForearm).Euler(0, {-60, 0, 0}).Euler(0.08f, {0, 0, 0});
    clip->Bone(bone::kRightUpperArm).Euler(0, {-20, 0, 25});
    clip->Bone(bone::kChest).Euler(0, {0, 15, 0}).Euler(0.08f, {-4, -20, 0}).Euler(0.5f, {0, -12, 0});
    return clip;
}

// The hook reeling in after a miss: the left arm pulled back to the chest.
AnimationClipPtr Reel() {
    auto clip = std::make_shared<AnimationClip>("Reel", 0.35f, false);
    clip->Bone(bone::kLeftUpperArm).Euler(0, {-88, 0, -6}).Euler(0.35f, {-50, 0, -25});
    clip->Bone(bone::kLeftForearm).Euler(0, {0, 0, 0}).Euler(0.35f, {-80, 0, 0});
    clip->Bone(bone::kChest).Euler(0, {0, -12, 0}).Euler(0.35f, {6, 10, 0});
    return clip;
}

// The arm is fully stretched at 0.2 s, the moment "DeadPunch" is sent. The last keys bring the
// chest and right arm to the pose in which Idle starts, which keeps the blend back small.
AnimationClipPtr Punch() {
    auto clip = std::make_shared<AnimationClip>("Punch", 0.5f, false);
    clip->Bone(bone::kChest).Euler(0, {0, -25, 0}).Euler(0.2f, {0, 30, 0}).Euler(0.5f, {0, 0, 0});
    clip->Bone(bone::kRightUpperArm).Euler(0, {-30, 0, 20}).Euler(0.2f, {-90, 0, 0}).Euler(0.5f, {-40, 0, 8});
    clip->Bone(bone::kRightForearm).Euler(0, {-90, 0, 0}).Euler(0.2f, {0, 0, 0}).Euler(0.5f, {-30, 0, 0});
    clip->AddEvent(0.2f, "DeadPunch");
    return clip;
}

// Holds the arms straight out while the hips bob by 0.06. The spine is keyed at zero throughout,
// so a spin of the whole body has to come from outside this clip.
AnimationClipPtr BoostSpin() {
    auto clip = std::make_shared<AnimationClip>("Boost", 0.5f, true);
    clip->Bone(bone::kLeftUpperArm).Euler(0, {0, 0, -85});
    clip->Bone(bone::kRightUpperArm).Euler(0, {0, 0, 85});
    clip->Bone(bone::kSpine).Euler(0, {0, 0, 0}).Euler(0.25f, {0, 0, 0}).Euler(0.5f, {0, 0, 0});
    clip->Bone(bone::kHips)
        .Position(0, {0, kHipHeight, 0})
        .Position(0.25f, {0, kHipHeight + 0.06f, 0})
        .Position(0.5f, {0, kHipHeight, 0});
    return clip;
}

// Unlike in Idle, the right arm hangs down like the left one, since there is no gun to hold up.
AnimationClipPtr Unarmed() {
    auto clip = std::make_shared<AnimationClip>("NoWeapon", 2.f, true);
    clip->Bone(bone::kLeftUpperArm).Euler(0, {0, 0, -4}).Euler(1, {0, 0, -7}).Euler(2, {0, 0, -4});
    clip->Bone(bone::kRightUpperArm).Euler(0, {0, 0, 4}).Euler(1, {0, 0, 7}).Euler(2, {0, 0, 4});
    clip->Bone(bone::kHead).Euler(0, {-5, 0, 0}).Euler(1, {0, 0, 0}).Euler(2, {-5, 0, 0});
    return clip;
}

AnimationClipPtr Death() {
    auto clip = std::make_shared<AnimationClip>("Dead", 1.6f, false);
    // Knees give way, then the body topples backwards onto the ground and lies still.
    clip->Bone(bone::kHips)
        .Position(0, {0, kHipHeight, 0})
        .Position(0.35f, {0, kHipHeight - 0.3f, -0.05f})
        .Position(0.8f, {0, 0.25f, -0.5f})
        .Position(1.6f, {0, 0.2f, -0.55f})
        .Euler(0, {0, 0, 0})
        .Euler(0.35f, {-10, 0, 0})
        .Euler(0.8f, {-80, 0, 0})
        .Euler(1.6f, {-85, 0, 0});
    // The leg curves end at 0.8 s, when the hips are nearly down, and keep that last pose while
    // the arms and head settle until 1.6 s.
    clip->Bone(bone::kLeftThigh).Euler(0, {0, 0, 0}).Euler(0.35f, {-50, 0, -5}).Euler(0.8f, {-20, 0, -15});
    clip->Bone(bone::kRightThigh).Euler(0, {0, 0, 0}).Euler(0.35f, {-45, 0, 5}).Euler(0.8f, {-35, 0, 12});
    clip->Bone(bone::kLeftShin).Euler(0, {0, 0, 0}).Euler(0.35f, {70, 0, 0}).Euler(0.8f, {30, 0, 0});
    clip->Bone(bone::kRightShin).Euler(0, {0, 0, 0}).Euler(0.35f, {65, 0, 0}).Euler(0.8f, {50, 0, 0});
    clip->Bone(bone::kLeftUpperArm)
        .Euler(0, {0, 0, -8})
        .Euler(0.8f, {-20, 0, -70})
        .Euler(1.6f, {-10, 0, -80});
    clip->Bone(bone::kRightUpperArm)
        .Euler(0, {-40, 0, 8})
        .Euler(0.8f, {-20, 0, 70})
        .Euler(1.6f, {-10, 0, 80});
    clip->Bone(bone::kHead).Euler(0, {0, 0, 0}).Euler(0.9f, {-25, 15, 0}).Euler(1.6f, {-20, 30, 0});
    // kDeadNowTime has to stay within the clip's 1.6 s for the event to be reached. At 1.0 s it
    // falls after the main drop, which ends at 0.8 s.
    clip->AddEvent(kDeadNowTime, "DeadNow");
    return clip;
}

// reach: the hook, claws and boomerang's variant, which throws with the left arm, reels the hook in as
// "hookTime" rises and holds the punch while the bool "punch" is set.
engine::AnimatorControllerPtr Build(bool reach) {
    auto c = std::make_shared<engine::AnimatorController>(reach ? "ReachRobot" : "Robot");
    c->AddBool("Run");
    c->AddBool("Dead");
    c->AddBool("boost");
    c->AddBool("NoWeapon");
    c->AddTrigger("Shoot");
    c->AddTrigger("idle");
    // A trigger is used up by the transition it starts, so an ordinary punch plays once. A bool
    // stays set, so the reach punch lasts until the bool is cleared; the way out of "Punch"
    // differs to match.
    if (reach)
        c->AddBool("punch");
    else
        c->AddTrigger("punch");
    // Declared for both controllers, though the transitions that read it exist just for reach.
    c->AddFloat("hookTime");

    c->AddState("Idle", Idle());
    c->AddState("Run", Run());
    // The state is called "Shoot" whichever clip it plays, so the transitions below serve both
    // controllers.
    c->AddState("Shoot", reach ? Throw() : Shoot());
    if (reach) {
        c->AddState("Reel", Reel());
        // The gap between the two thresholds stops flicker: 0.25 starts the reel, a fall to 0.1
        // keeps it going, and 0.005 ends it. "Reel" is entered from "Shoot" alone, so "hookTime"
        // must pass 0.2 before the throw has ended.
        c->AddTransition("Shoot", "Reel").Greater("hookTime", 0.2f).Duration(0.05f);
        c->AddTransition("Reel", "Idle").Less("hookTime", 0.01f).Duration(0.1f);
        c->AddTransition("Punch", "Idle").IfNot("punch").Duration(0.1f);
    }
    c->AddState("Punch", Punch());
    c->AddState("Boost", BoostSpin());
    c->AddState("NoWeapon", Unarmed());
    c->AddState("Dead", Death());
    c->defaultState = "Idle";

    // Death wins over everything; a dead robot plays nothing else.
    c->AddAnyStateTransition("Dead").If("Dead").Duration(0.1f);
    // Without the "Dead" check here and on "Punch", a flag still set at death would pull the robot
    // out of its fall. "Dead" has no outgoing transition of its own.
    c->AddAnyStateTransition("Boost").If("boost").IfNot("Dead").Duration(0.1f);
    c->AddAnyStateTransition("Punch").If("punch").IfNot("Dead").Duration(0.05f);
    // A robot still running when the boost ends passes through "Idle", whose "Run" transition then
    // takes it on.
    c->AddTransition("Boost", "Idle").IfNot("boost").Duration(0.15f);

    // "NoWeapon" has no transition to "Shoot", so an unarmed robot standing still does not react
    // to that trigger.
    c->AddTransition("Idle", "NoWeapon").If("NoWeapon").Duration(0.2f);
    c->AddTransition("NoWeapon", "Idle").IfNot("NoWeapon").Duration(0.2f);
    c->AddTransition("NoWeapon", "Run").If("Run").Duration(0.15f);
    c->AddTransition("Idle", "Run").If("Run").Duration(0.15f);
    c->AddTransition("Run", "Idle").IfNot("Run").Duration(0.15f);

    c->AddTransition("Idle", "Shoot").If("Shoot").Duration(0.05f);
    c->AddTransition("Run", "Shoot").If("Shoot").Duration(0.05f);
    // The "idle" trigger cuts the shot short. Otherwise the clip plays to its end (exit time 1)
    // and leads to "Run" if that bool is set, or else to "Idle"; the transition without a
    // condition is therefore added last.
    c->AddTransition("Shoot", "Idle").If("idle").Duration(0.1f);
    c->AddTransition("Shoot", "Run").If("Run").ExitTime(1).Duration(0.1f);
    c->AddTransition("Shoot", "Idle").ExitTime(1).Duration(0.1f);
    if (!reach) c->AddTransition("Punch", "Idle").ExitTime(1).Duration(0.1f);
    return c;
}

}  // namespace

// The local static is filled by the first call, and later calls return the same controller, so a
// change made to it would reach all its holders.
engine::AnimatorControllerPtr RobotAnimatorController() {
    static const engine::AnimatorControllerPtr controller = Build(false);
    return controller;
}

engine::AnimatorControllerPtr ReachAnimatorController() {
    static const engine::AnimatorControllerPtr controller = Build(true);
    return controller;
}

}  // namespace content::robot
