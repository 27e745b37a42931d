/*
 * Builds the offer's object tree under root and wires it to a UIVideoOffer added to root. The
 * dimmed backdrop comes first, then the box with its texts, the countdown ring holding the watch
 * button, and the skip button. The component is added last, when the ring and the skip button it
 * needs exist, and both buttons call into it.
 */
#include "content/pages/video_offer_panel.h"

#include "content/pages/ui_sprites.h"
#include "content/pages/ui_style.h"
#include "engine/ui/ui_factory.h"
#include "game/screens/ui_video_offer.h"

namespace content {
namespace {}  // namespace

game::UIVideoOffer* BuildVideoOfferPanel(engine::GameObject* root) {
    Stretch(root);
    engine::Transform* t = root->transform();
    engine::Image* backdrop = engine::UIFactory::CreateImage("Backdrop", t);
    Stretch(backdrop->gameObject());
    backdrop->color = kDim;  // also keeps presses off the page below

    engine::Image* box = AddPanel(t, "OfferBox", kBoxFace);
    // AddPanel turns raycasts off; the box takes them back so that presses beside its buttons stop
    // here.
    box->raycastTarget = true;
    Place(box->gameObject(), {0.5f, 0.5f}, {440, 470}, {0, 20});
    engine::Transform* b = box->transform();
    engine::Text* title = AddLabel(b, "Title", "FREE COINS", kTextTitle, kCoinGold);
    Place(title->gameObject(), {0.5f, 1}, {400, 60}, {0, -20});
    engine::Text* details = AddLabel(b, "Details", "WATCH A VIDEO\nFOR 50 COINS", kTextBody);
    // The title spans 20 to 80 units below the box's top, so these lines start at 84 and end at
    // 164, just above the ring's top edge at 170.
    Place(details->gameObject(), {0.5f, 1}, {400, 80}, {0, -84});

    engine::Image* ring = engine::UIFactory::CreateImage("Countdown", b, RingSprite());
    ring->color = kVideo;
    ring->raycastTarget = false;
    ring->type = engine::Image::Type::Filled;
    ring->fillMethod = engine::Image::FillMethod::Radial360;
    // fillOrigin is a plain int whose meaning depends on fillMethod, hence the cast from the
    // Radial360 set of origins.
    ring->fillOrigin = static_cast<int>(engine::Image::Origin360::Top);
    Place(ring->gameObject(), {0.5f, 0.5f}, {150, 150}, {0, -10});
    engine::Button* watch = engine::UIFactory::CreateButton("WatchButton", ring->transform(), DiscSprite());
    watch->gameObject()->GetComponent<engine::Image>()->color = kVideo;
    // The 112-unit disc inside the 150-unit ring leaves a 19-unit band all round where the
    // countdown shows.
    Place(watch->gameObject(), {0.5f, 0.5f}, {112, 112}, {0, 0});
    engine::Image* play = engine::UIFactory::CreateImage("Icon", watch->transform(), PlayIcon());
    play->raycastTarget = false;
    Place(play->gameObject(), {0.5f, 0.5f}, {56, 56}, {4, 0});

    engine::Button* skip =
        AddTextButton(b, "SkipButton", "NO THANKS", kNeutral, {0.5f, 0}, {240, 64}, {0, kMargin});

    auto* offer = root->AddComponent<game::UIVideoOffer>();
    // The component gets the ring's image but the skip button's whole object.
    offer->fillImage = ring;
    offer->skipButton = skip->gameObject();
    watch->onClick.AddPersistentListener(offer, &game::UIVideoOffer::Click);
    skip->onClick.AddPersistentListener(offer, &game::UIVideoOffer::Close);
    return offer;
}

}  // namespace content
