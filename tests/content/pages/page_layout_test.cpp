// The pages' elements on phone-sized and resized screens: each inside the screen, none over another.
#include <string>
#include <vector>

#include "engine/core/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/control/game_joystick.h"
#include "game/economy/ui_game_play_currency.h"
#include "page_scene_fixture.h"

namespace {

struct Placed {
    std::string name;
    engine::Rect rect;
};

class PageLayoutTest : public pagetest::PageSceneTest {
protected:
    void TearDown() override {
        engine::Screen::width = 540;
        engine::Screen::height = 960;
        PageSceneTest::TearDown();
    }

    // The shown direct children of the page, with the coin counter that stands over every page.
    static std::vector<Placed> ShownElements(const engine::GameObject& page) {
        std::vector<Placed> placed;
        auto add = [&](const engine::Transform* t) {
            engine::Rect r;
            if (!t->gameObject()->activeInHierarchy() ||
                !engine::RectTransformUtility::ScreenRect(static_cast<const engine::RectTransform*>(t), r))
                return;
            // The stick's handle, half the base wide, reaches a base radius out from the centre.
            if (t->gameObject()->GetComponent<game::GameJoystick>()) {
                const float reach = r.width / 4;
                r = engine::Rect(r.x - reach, r.y - reach, r.width + 2 * reach, r.height + 2 * reach);
            }
            placed.push_back({t->gameObject()->name, r});
        };
        for (int i = 0; i < page.transform()->childCount(); ++i) add(page.transform()->GetChild(i));
        add(game::UIGamePlayCurrency::Instance->currencyText->transform()->parent());
        return placed;
    }

    void ExpectApartAndOnScreen(const engine::GameObject& page) {
        const std::vector<Placed> placed = ShownElements(page);
        ASSERT_GE(placed.size(), 4u);
        const float w = static_cast<float>(engine::Screen::width),
                    hgt = static_cast<float>(engine::Screen::height);
        for (size_t i = 0; i < placed.size(); ++i) {
            const engine::Rect& a = placed[i].rect;
            EXPECT_TRUE(a.xMin() >= 0 && a.yMin() >= 0 && a.xMax() <= w && a.yMax() <= hgt)
                << placed[i].name << " leaves the screen";
            for (size_t j = i + 1; j < placed.size(); ++j) {
                const engine::Rect& b = placed[j].rect;
                const bool apart = a.xMax() <= b.xMin() || b.xMax() <= a.xMin() || a.yMax() <= b.yMin() ||
                                   b.yMax() <= a.yMin();
                EXPECT_TRUE(apart) << placed[i].name << " overlaps " << placed[j].name;
            }
        }
    }

    // Phone portrait, a taller and a shorter phone, a narrow window and a landscape window.
    static constexpr int kScreens[][2] = {{540, 960}, {720, 1280}, {540, 720}, {400, 960}, {1000, 700}};
    void ForEachScreen(const std::function<void()>& check) {
        for (const auto& s : kScreens) {
            SCOPED_TRACE(std::to_string(s[0]) + " x " + std::to_string(s[1]));
            engine::Screen::width = s[0];
            engine::Screen::height = s[1];
            h.Step();
            check();
        }
    }
};

TEST_F(PageLayoutTest, MenuPageElementsStayApartWithTheirOptionalPartsShown) {
    StartAt(0);  // the tutorial shows the drag hint
    menu->OpenSettingsButton();
    menu->TogglePlayButton(true);
    ForEachScreen([&] { ExpectApartAndOnScreen(*menu->gameObject()); });

    StartAt(2);  // other levels show the strip
    menu->OpenSettingsButton();
    ForEachScreen([&] { ExpectApartAndOnScreen(*menu->gameObject()); });
}

TEST_F(PageLayoutTest, FightPageElementsStayApartAtTheStartAndInTheDuel) {
    StartAt(0);
    ASSERT_TRUE(EnterFight());
    game::UIGamePlay& page = *game::UIGamePlay::Instance;
    page.boostButton->SetActive(true);
    ForEachScreen([&] { ExpectApartAndOnScreen(*page.gameObject()); });

    // The duel: the boost meter and the rank are gone, the duel panel and its tap hint are up.
    page.boostPanel->SetActive(false);
    page.rankPlacePanel->SetActive(false);
    page.loopTutorial->SetActive(false);
    page.bossFightPanel->SetActive(true);
    page.tapTapTutorial->SetActive(true);
    ForEachScreen([&] { ExpectApartAndOnScreen(*page.gameObject()); });
}

}  // namespace
