#pragma once
// One card view of the shop's three-by-three grid: the item's icon, its price or video badge, the
// selection frame and the coming-soon look of an empty place.
#include <functional>
#include <string>

#include "engine/core/core.h"
#include "engine/render_state/sprite.h"
#include "game/economy/shop_states.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class StoreItemCardView : public engine::Behaviour {
    ENGINE_COMPONENT(StoreItemCardView)
public:
    engine::Ref<engine::GameObject> m_CardSelected;  // selection frame
    engine::Ref<engine::GameObject> m_Choosed;       // badges
    engine::Ref<engine::GameObject> m_Priced;
    engine::Ref<engine::GameObject> m_WatchAd;
    engine::Ref<engine::GameObject> m_RareLock;
    engine::Ref<engine::GameObject> m_Footer;
    engine::Ref<engine::Text> m_CoinTxt;
    engine::Ref<engine::Text> m_AdsTxt;
    engine::Ref<engine::Image> m_ItemIcon;              // the locked look
    engine::Ref<engine::Image> m_ItemIconUnlocked;      // the unlocked look
    engine::Ref<engine::GameObject> m_ParentObj;        // the card's content
    engine::Ref<engine::GameObject> m_ComingSoonObj;    // the coming-soon look
    std::function<void()> OnStoreItemClickedObservers;  // set by the panel; empty for a coming-soon place

    // Activates the card; true shows its content, false the coming-soon look.
    void ShowCard(bool show);
    // Sets both icons.
    void Sprite(const engine::SpritePtr& sprite);
    // The badges and icons of a look.
    void SyncState(StoreItemCardViewStates state);
    // Icon, look, texts and the selection frame.
    void SyncUI(const engine::SpritePtr& sprite, bool selected, StoreItemCardViewStates state,
                const std::string& coins, const std::string& videos);

protected:
    // Adds a listener to its own button: the click action runs while the card shows its content.
    void OnStart() override;
};

}  // namespace game
