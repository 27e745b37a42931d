#include "content/pages/video_offer_panel.h"

#include "content/pages/ui_sprites.h"
#include "content/pages/ui_style.h"
#include "engine/ui/ui_factory.h"
#include "game/screens/ui_video_offer.h"

namespace content {
namespace {

const engine::Color kBackdrop{0.03f, 0.04f, 0.08f, 0.8f};
const engine::Color kVideoBlue{0.2f, 0.62f, 0.95f, 1};
const engine::Color kSkipGrey{0.3f, 0.36f, 0.5f, 1};

}  // namespace

game::UIVideoOffer* BuildVideoOfferPanel(engine::GameObject* root) {
    Stretch(root);
    engine::Transform* t = root->transform();
    engine::Image* backdrop = engine::UIFactory::CreateImage("Backdrop", t);
    Stretch(backdrop->gameObject());
    backdrop->color = kBackdrop;  // also keeps presses off the page below

    engine::Image* box = AddPanel(t, "OfferBox", engine::Color(0.1f, 0.13f, 0.22f, 1));
    box->raycastTarget = true;
    Place(box->gameObject(), {0.5f, 0.5f}, {440, 470}, {0, 20});
    engine::Transform* b = box->transform();
    engine::Text* title = AddLabel(b, "Title", "FREE COINS", 44, kCoinGold);
    Place(title->gameObject(), {0.5f, 1}, {400, 60}, {0, -20});
    engine::Text* details = AddLabel(b, "Details", "WATCH A VIDEO\nFOR 50 COINS", 28);
    Place(details->gameObject(), {0.5f, 1}, {400, 80}, {0, -84});

    engine::Image* ring = engine::UIFactory::CreateImage("Countdown", b, RingSprite());
    ring->color = kVideoBlue;
    ring->raycastTarget = false;
    ring->type = engine::Image::Type::Filled;
    ring->fillMethod = engine::Image::FillMethod::Radial360;
    ring->fillOrigin = static_cast<int>(engine::Image::Origin360::Top);
    Place(ring->gameObject(), {0.5f, 0.5f}, {150, 150}, {0, -10});
    engine::Button* watch = engine::UIFactory::CreateButton("WatchButton", ring->transform(), DiscSprite());
    watch->gameObject()->GetComponent<engine::Image>()->color = kVideoBlue;
    Place(watch->gameObject(), {0.5f, 0.5f}, {112, 112}, {0, 0});
    engine::Image* play = engine::UIFactory::CreateImage("Icon", watch->transform(), PlayIcon());
    play->raycastTarget = false;
    Place(play->gameObject(), {0.5f, 0.5f}, {56, 56}, {4, 0});

    engine::Button* skip =
        AddTextButton(b, "SkipButton", "NO THANKS", kSkipGrey, {0.5f, 0}, {240, 64}, {0, 24}, 28);

    auto* offer = root->AddComponent<game::UIVideoOffer>();
    offer->fillImage = ring;
    offer->skipButton = skip->gameObject();
    watch->onClick.AddPersistentListener(offer, &game::UIVideoOffer::Click);
    skip->onClick.AddPersistentListener(offer, &game::UIVideoOffer::Close);
    return offer;
}

}  // namespace content
