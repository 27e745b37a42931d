// The game's scene drawn offscreen on the game-over page: a won level (green banner, the coins in gold, the
// bonus button, the gift-box bar) and a lost one (red banner, continue and retry). Set GAME_OVER_PNG_DIR to
// keep the pictures (game_over_win.png, game_over_loss.png, game_over_offers.png, game_over_gift.png); the
// won page hands out a part.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "content/game_content.h"
#include "engine/core/core.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/combat/common_view.h"
#include "game/combat/part.h"
#include "game/control/controller.h"
#include "game/control/game_controller.h"
#include "game/control/level_controller.h"
#include "game/control/player_controller.h"
#include "game/foundation/global_data.h"
#include "game/screens/ui_game_over.h"
#include "game/screens/ui_game_play.h"
#include "game/services/incentive_pop_up.h"
#include "game/services/ui_character_gift.h"
#include "render/image.h"
#include "tests/app/offscreen_render.h"

namespace {

constexpr int kHeight = test::kRenderHeight;

class GameOverRender : public test::OffscreenGameTest {
protected:
    void SetUp() override {
        OffscreenGameTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::Prefs::SetInt("LEVELS_KEY", 1);
        engine::Prefs::SetInt("LEVEL_NO_KEY", 2);
        StartGame(3);
    }

    // Ends the fight as won or lost with six carried parts and lets the page settle for `seconds`.
    void EndLevel(bool won, float seconds) {
        game::Controller::self->gameController->DoPlay();
        ASSERT_TRUE(
            h.StepUntil([] { return game::UIGamePlay::Instance && game::UIGamePlay::Instance->enabled(); }));
        h.StepSeconds(1);
        game::CommonView& robot = *game::Controller::self->playerController->mainPlayerCommonView;
        robot.collectedPartsList.clear();
        for (int i = 0; i < 6; ++i) {
            auto* o = engine::GameObject::Create("Carried", robot.collectedPartHolder.get());
            o->AddComponent<engine::BoxCollider>();
            robot.collectedPartsList.push_back(o->AddComponent<game::Part>());
            o->SetActive(false);
        }
        game::Controller::self->levelController->OnLevelFinish(won);
        h.StepSeconds(seconds);
        ASSERT_TRUE(game::UIGameOver::Instance);
    }

    render::Image Draw(const char* name) {
        render::Image image = offscreen.Draw();
        test::KeepInDir(image, "GAME_OVER_PNG_DIR", name);
        return image;
    }

    // Pixels inside an element's rectangle (canvas units are screen pixels here) that match.
    static int Count(const render::Image& image, const engine::GameObject* element,
                     const std::function<bool(const render::Image::Pixel&)>& match) {
        engine::Vector3 c[4];
        static_cast<const engine::RectTransform*>(element->transform())->GetWorldCorners(c);
        int n = 0;
        for (int y = static_cast<int>(c[0].y); y < static_cast<int>(c[2].y); ++y)
            for (int x = static_cast<int>(c[0].x); x < static_cast<int>(c[2].x); ++x)
                if (match(image.At(x, kHeight - 1 - y))) ++n;
        return n;
    }
    static bool Green(const render::Image::Pixel& p) { return p.g > 170 && p.r < 150 && p.b < 150; }
    static bool Red(const render::Image::Pixel& p) { return p.r > 170 && p.g < 120 && p.b < 120; }
    static bool Gold(const render::Image::Pixel& p) { return p.r > 200 && p.g > 160 && p.b < 120; }
};

TEST_F(GameOverRender, AWonLevelShowsItsBannerCoinsBonusAndTheGiftRevealed) {
    engine::Prefs::SetFloat("SUITE_UNLOCK", 0.5f);  // this win fills the bar
    EndLevel(true, 2.7f);  // the box has opened and the part zoomed in; the countdown still runs
    const game::UIGameOver& page = *game::UIGameOver::Instance;
    const render::Image image = Draw("game_over_win.png");
    EXPECT_GT(Count(image, page.win.get(), Green), 200) << "the win banner's words";
    EXPECT_GT(Count(image, page.CoinCollectPanel_CoinText->transform()->parent()->gameObject(), Gold), 300)
        << "the coin and its amount";
    EXPECT_GT(Count(image, page.chaseBoxFillupImage->gameObject(), [](const auto& p) { return p.r > 200; }),
              500)
        << "half of the gift bar filled";
}

TEST_F(GameOverRender, ALostLevelShowsItsBannerContinueAndRetry) {
    EndLevel(false, 0.5f);
    const game::UIGameOver& page = *game::UIGameOver::Instance;
    const render::Image image = Draw("game_over_loss.png");
    EXPECT_GT(Count(image, page.failed.get(), Red), 200) << "the loss banner's words";
    EXPECT_GT(Count(image, page.CoinCollectPanel_ContinueButton->gameObject(), Green), 2000) << "continue";
    EXPECT_GT(Count(image, page.retryButton.get(), Red), 2000) << "retry";
}

// The offer boxes after the free gift was taken (its box gone, three left), then the gift-box panel the
// unlock box opens over the page, its car arrived with the box.
TEST_F(GameOverRender, TheOfferBoxesAndTheGiftPanelTheUnlockBoxOpens) {
    EndLevel(true, 0.5f);
    game::UIGameOver& page = *game::UIGameOver::Instance;
    ASSERT_TRUE(page.freeGift->activeInHierarchy()) << "the first free gift is due";
    page.freeGift->GetComponent<engine::Button>()->Press();
    h.StepSeconds(1);
    game::IncentivePopUp::Instance->ButtonAction();  // the reward pop-up goes; the page stays
    h.StepSeconds(1);
    const render::Image offers = Draw("game_over_offers.png");
    EXPECT_FALSE(page.freeGift->activeInHierarchy());
    const auto blue = [](const auto& p) { return p.b > 200 && p.r < 100; };
    EXPECT_GT(Count(offers, page.watchAd.get(), blue), 300) << "the coin video's stripe";
    EXPECT_GT(Count(offers, page.fbLike.get(), Green), 300) << "the like box's stripe";

    page.unlockItem->GetComponent<engine::Button>()->Press();
    h.StepSeconds(0.6f);
    ASSERT_TRUE(game::UICharacterGift::Instance);
    const render::Image gift = Draw("game_over_gift.png");
    EXPECT_GT(Count(gift, game::UICharacterGift::Instance->UICar.get(), Red), 3000) << "the red car";
    EXPECT_GT(Count(gift, game::UICharacterGift::Instance->UIGiftBox.get(), blue), 3000) << "the blue box";
}

}  // namespace
