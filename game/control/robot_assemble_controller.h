#pragma once
// The assembly screen's sequence: one body slot after another (torso, hands, legs, helmet), then the
// weapon, each chosen part put on the assembly robot; the fight starts one second after the weapon. Also
// the weapon model templates by weapon kind and the choice of a gift part the player does not own yet.
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render_state/sprite.h"
#include "game/combat/gun_module.h"

namespace game {

class CommonView;
class GunView;
class Part;
class PartsView;

// One gift candidate.
struct PartForGiftBox {
    std::string id;                        // the item's product id
    engine::SpritePtr image;               // picture on the game-over page's gift box
    engine::Ref<engine::GameObject> part;  // model shown in the gift box after a boss duel
};

class RobotAssembleController : public engine::Behaviour {
    ENGINE_COMPONENT(RobotAssembleController)
public:
    std::vector<engine::Ref<PartsView>> partsViewList;  // one slot per suit set, in set order
    int showIndx = 0;                                   // body slot being chosen: 0..3, then 4 = weapon
    engine::Ref<CommonView> robotCView;                 // the assembly robot
    engine::Ref<engine::GameObject> partisHolder;       // panel of body-part choices
    engine::Ref<engine::GameObject> weaponHolder;       // panel of weapon choices
    std::vector<engine::Ref<GunView>> weaponList;       // weapon model templates, in GetWeapon's order
    std::vector<PartForGiftBox> giftBoxPartList;        // six gift weapons first, then body parts
    std::vector<int> nonPurchasedProductList;           // working list of GetRandomPartForGift

    // Shows the body-part panel with every slot showing body slot showIndx.
    void InitilaizeNextAssemble();
    // The player chose body slot partIndx of suit set setNo.
    void SetThisPart(int setNo, int partIndx);
    // The player chose a weapon of kind weaponType (a GunModule value): arms the robot, fight in 1 s.
    void SetThisWeapon(int weaponType);
    // The model template of a weapon kind; null (logged) for none or a value outside the kinds.
    GunView* GetWeapon(GunModule gunType) const;
    // As above for a kind given by its value.
    GunView* GetWeapon(int gunType) const;
    // The index in weaponList of a kind; -1 for none or a value outside the kinds.
    static int WeaponIndex(int gunType);
    // An index into giftBoxPartList of an item not owned (weapons 0..5 or body parts from 6), or -1.
    int GetRandomPartForGift(bool isGetGun, bool isGetRandomParts);
    // The first slot part with that id, or null.
    Part* GetPartView(const std::string& partID) const;
    // Does nothing; nothing calls it.
    void InitializeWeapon(int) {}

private:
    engine::Routine StartFightAfterWeapon();
    void ShowPanels(bool parts, bool weapons);
};

}  // namespace game
