#pragma once
// Describes one arena: its shape for random points, spawn points, and the objects of the level's end.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/render_state/sprite.h"

namespace game {

class BossAssembleHandler;
class BossCommonView;

class LevelView : public engine::Component {
    ENGINE_COMPONENT(LevelView)
public:
    engine::Ref<engine::GameObject> bossArena;  // the duel arena, shown by the boss-fight intro
    engine::Ref<engine::GameObject> playArena;  // the fight arena, hidden by the boss-fight intro
    bool isCurrentArenaIsCircle = true;         // random points: disc (true) or rectangle (false)
    float radious = 10;                         // disc radius about the world origin; also the player clamp
    engine::Vector2 lengthRange{-10, 10};       // x range (min, max) of random points in a rectangle
    engine::Vector2 wideRange{-10, 10};         // z range (min, max) of random points in a rectangle
    float radiousRange = 0;                     // read by nothing
    std::vector<engine::Ref<engine::Transform>> robotSpawnPosList;  // each spawn removes the point it used
    engine::Ref<BossAssembleHandler> bossAssembler;                 // the big robot of the level end
    engine::Ref<BossCommonView> playerBossCommonView;               // the player's big robot in the duel
    bool isThisBossLevel = false;                                   // a duel follows the big-robot assembly
    engine::SpritePtr bigPlayerImage;
    engine::SpritePtr bigBossImage;
    engine::Ref<engine::Transform>
        bossAranaCameraTargetPoint;  // follow and look-at target of the duel cameras

    // The gift box at the end of the duel.
    engine::Ref<engine::GameObject> weaponBox;
    engine::Ref<engine::Transform> gunPosint;
    engine::Ref<engine::ParticleSystem> boxOpenParticle;
    engine::Ref<engine::Animator> boxAnim;
    engine::Ref<engine::GameObject> boxGlowLight;
    engine::Ref<engine::Transform> weaponBoxStartPoint;
    engine::Ref<engine::Transform> weaponBoxEndPoint;
    engine::Ref<engine::Transform> gunEndPos;
    engine::Ref<engine::Transform> gunStartPos;  // read by nothing
};

}  // namespace game
