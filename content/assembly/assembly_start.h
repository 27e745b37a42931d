#pragma once
// Offers the first body slot on the assembly screen when the level starts: the assembly robot shows no
// weapon and senses nothing, and every part slot shows its torso. The menu page does this in its level
// set-up once that page's controller is built; until then this stands in for those steps only.
#include "engine/core/core.h"

namespace content::assembly {

class AssemblyStart : public engine::Behaviour {
    ENGINE_COMPONENT(AssemblyStart)
protected:
    void OnStart() override;
};

}  // namespace content::assembly
