#include "content/robot/suit_cover.h"

#include <algorithm>

namespace content::robot {

void SuitCover::OnEnable() {
    for (auto& piece : covered)
        if (piece) piece->SetEnabled(false);
}

void SuitCover::OnDisable() {
    // A piece comes back unless another worn part of the same model covers it too (a set swapped in before
    // this one came off).
    std::vector<SuitCover*> worn;
    if (model) worn = model->GetComponentsInChildren<SuitCover>();
    for (auto& piece : covered) {
        if (!piece) continue;
        const bool stillCovered = std::any_of(worn.begin(), worn.end(), [&](SuitCover* other) {
            return other != this && other->isActiveAndEnabled() &&
                   std::find(other->covered.begin(), other->covered.end(), piece) != other->covered.end();
        });
        if (!stillCovered) piece->SetEnabled(true);
    }
}

}  // namespace content::robot
