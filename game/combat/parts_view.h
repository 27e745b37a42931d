#pragma once
// One slot of the assembly screen: a suit set's four parts (one shown at a time, for the body slot being
// chosen) or a weapon part. An owned part shows with its stats and a glow; a part not owned hides behind a
// lock. A chosen part is handed on to the assembly controller.
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "game/combat/gun_module.h"

namespace engine {
class Text;
}

namespace game {

class Part;

class PartsView : public engine::Behaviour {
    ENGINE_COMPONENT(PartsView)
public:
    std::vector<engine::Ref<Part>> suitePartsList;   // a suit set's parts in body-slot order, or the weapon
    engine::Ref<engine::GameObject> particleHolder;  // glow behind the shown part
    int currentActivePartIndx = -1;                  // index last shown
    int suitSet = -1;                                // the suit set this slot stands for
    engine::Ref<engine::GameObject> lockObj;         // shown instead of a part not owned
    engine::Ref<engine::Text> statText;              // stats of the shown part

    // Shows the part at indx (or the lock when it is not owned).
    void ShowSuitePart(int indx);
    void ToggleParticle(bool isPlay);
    // A chosen suit part: tells the assembly controller.
    void SelectThisPart(Part* selectedPart);
    // A chosen weapon part: tells the assembly controller.
    void SelectThisWeapon(GunModule weaponType, Part* selectedPart);
    int GetCurrentActivePartIndx() const { return currentActivePartIndx; }

    // The stats lines of a part ("HP 20\nDMG 5"), built afresh.
    static std::string StatsText(const Part& part);

protected:
    void OnStart() override;
};

}  // namespace game
