/*
 * Checks how a score is counted, kept as the best one and shown by the label widgets. ScoreManager
 * keeps the current score in a static, while the best score goes through the prefs. The label
 * updates are static calls too: they write to the widget in the loaded scene and return its first
 * label, or null if there is none. The remaining tests step or call single widgets.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/foundation/constant.h"
#include "game/screens/point_pop_up_view.h"
#include "game/screens/score_manager.h"
#include "game/screens/ui_game_over_score.h"
#include "game/screens/ui_game_play.h"
#include "game/screens/ui_game_play_score.h"
#include "game/screens/ui_score.h"
#include "tests/support/harness.h"

using engine::GameObject;
using engine::Prefs;
using game::ScoreManager;

namespace {

class ScoreWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::OpenInMemory();
        ScoreManager::score = 0;
    }
    // The score is static and would otherwise carry over into whatever test runs next in this
    // process.
    void TearDown() override { ScoreManager::score = 0; }

    static engine::Text* Label(const char* name) { return engine::UIFactory::CreateText(name, nullptr); }

    test::Harness h;
};

// A row is raised when the score, cut to an int, is above the stored best; the callback needs a
// score above 5 as well. So 5 over 3 is stored quietly, while 6.9 over 3 is stored as 6 and
// celebrated.
struct BestCase {
    double score;
    int best;  // stored before
    int stored;
    bool celebrated;
};
const BestCase kBestCases[] = {
    {5, 3, 5, false},    // beaten, but too small to celebrate
    {6, 3, 6, true},     // beaten above 5
    {6.9, 3, 6, true},   // stored truncated
    {3, 3, 3, false},    // equal: nothing
    {4, 10, 10, false},  // never lowered
};

TEST_F(ScoreWidgetsTest, TheBestScoreIsOnlyRaisedAndCelebratedAboveFive) {
    for (const BestCase& c : kBestCases) {
        SCOPED_TRACE(c.score);
        Prefs::SetInt(game::CONSTANT::BEST_SCORE_KEY, c.best);
        ScoreManager::score = c.score;
        int calls = 0;
        bool argument = false;
        // Counting the calls tells a callback that was not run from one that was run with false.
        ScoreManager::SetBestScore([&](bool b) {
            ++calls;
            argument = b;
        });
        EXPECT_EQ(ScoreManager::GetBestScore(), c.stored);
        EXPECT_EQ(calls, c.celebrated ? 1 : 0);
        EXPECT_EQ(argument, c.celebrated);
    }
}

TEST_F(ScoreWidgetsTest, ABestScoreWithoutACallbackIsStillStored) {
    // 8 beats the empty store and is above 5, so this reaches the point where a callback would be
    // run and the empty one has to be skipped.
    ScoreManager::score = 8;
    ScoreManager::SetBestScore({});
    EXPECT_EQ(ScoreManager::GetBestScore(), 8);
}

TEST_F(ScoreWidgetsTest, TheScoreRisesByTenOnlyWhileTheFightPageIsUp) {
    engine::Ref<engine::Text> label;
    h.LoadScene([&] {
        auto* page = GameObject::Create("GamePlayPage");
        label = Label("CurrentScoreText");
        page->AddComponent<game::UIGamePlayScore>()->currentScoreText = label;
    });
    // No UIGamePlay exists yet, so the call must change neither the score nor the label, although
    // the score label itself is already in the scene.
    ScoreManager::IncreaseScore(3);
    EXPECT_EQ(ScoreManager::score, 0);
    EXPECT_EQ(label->text, "");

    GameObject::Create("Fight")->AddComponent<game::UIGamePlay>();
    ScoreManager::IncreaseScore(3);
    // The score went up by 10, not by the 3 passed in: the argument does not set the amount.
    EXPECT_EQ(ScoreManager::score, 10);
    EXPECT_EQ(label->text, "10");
}

struct TextCase {
    double score;
    const char* text;
};
// Whole scores have no decimal point and fractions no trailing zeros.
const TextCase kTextCases[] = {{0, "0"}, {10, "10"}, {2.5, "2.5"}, {120, "120"}};

TEST_F(ScoreWidgetsTest, TheLabelsShowTheScoreAsPlainDecimals) {
    engine::Ref<engine::Text> play, over, over2, best, best2;
    h.LoadScene([&] {
        play = Label("Play");
        GameObject::Create("Play")->AddComponent<game::UIGamePlayScore>()->currentScoreText = play;
        auto* labels = GameObject::Create("Over")->AddComponent<game::UIGameOverScore>();
        // The chained assignment fills the widget's field and the local reference with the same
        // label, so the test can read it later.
        labels->currentScoreText = over = Label("Over");
        labels->currentScoreText2 = over2 = Label("Over2");
        labels->bestScoreText = best = Label("Best");
        labels->bestScoreText2 = best2 = Label("Best2");
    });
    for (const TextCase& c : kTextCases) {
        EXPECT_EQ(game::UIGamePlayScore::UpdateCurrentScore(c.score), play.get());
        EXPECT_EQ(play->text, c.text);
        EXPECT_EQ(game::UIGameOverScore::UpdateCurrentScore(c.score), over.get());
        EXPECT_EQ(over->text, c.text);
        EXPECT_EQ(over2->text, c.text);
    }
    EXPECT_EQ(game::UIGameOverScore::UpdateBestScore(7), best.get());
    EXPECT_EQ(best->text, "BEST 7");
    EXPECT_EQ(best2->text, "BEST 7");
}

TEST_F(ScoreWidgetsTest, WithoutTheirPageTheLabelUpdatesShowNothing) {
    // An empty scene: the static updates have to notice that there is no widget and return null.
    h.LoadScene([] {});
    EXPECT_EQ(game::UIGamePlayScore::UpdateCurrentScore(10), nullptr);
    EXPECT_EQ(game::UIGamePlayScore::UpdateBestScore(10), nullptr);
    EXPECT_EQ(game::UIGameOverScore::UpdateCurrentScore(10), nullptr);
    EXPECT_EQ(game::UIGameOverScore::UpdateBestScore(10), nullptr);
}

TEST_F(ScoreWidgetsTest, TheIconStaysOneCharacterLeftOfAGrowingText) {
    engine::Ref<game::UIScore> follow;
    h.LoadScene([&] {
        GameObject* holder = engine::UIFactory::CreateObject("Score");
        engine::Text* text = engine::UIFactory::CreateText("Value", holder->transform(), "1");
        // Keeps a growing text on one line instead of wrapping it at the width of its box.
        text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        GameObject* icon = engine::UIFactory::CreateObject("Icon", holder->transform());
        icon->transform()->SetLocalPosition({0, 7, 0});
        follow = holder->AddComponent<game::UIScore>();
        follow->icon = icon->transform();
        follow->text = text;
        // These sizes give the x positions below: textSize * (characters + 1) + xOffset to the
        // left. One character gives 20 * 2 + 5 = 45 and two give 20 * 3 + 5 = 65. The icon's y of
        // 7 must stay as it was.
        follow->textSize = 20;
        follow->xOffset = 5;
    });
    h.Step();
    // The icon's place depends on the laid-out character count, so without a usable font the
    // numbers below would mean nothing.
    ASSERT_EQ(follow->text->characterCount(), 1) << "no font to lay the text out";
    EXPECT_FLOAT_EQ(follow->icon->localPosition().x, -45);
    EXPECT_FLOAT_EQ(follow->icon->localPosition().y, 7);
    follow->text->text = "12";
    h.Step();
    EXPECT_FLOAT_EQ(follow->icon->localPosition().x, -65);
    EXPECT_EQ(follow->length, 2);
}

TEST_F(ScoreWidgetsTest, APopUpSwitchesItselfOff) {
    engine::Ref<game::PointPopUpView> popUp;
    h.LoadScene([&] { popUp = GameObject::Create("PopUp")->AddComponent<game::PointPopUpView>(); });
    popUp->Disable();
    // activeSelf reads the object's own flag, so the pop-up itself must have been switched off,
    // not a parent.
    EXPECT_FALSE(popUp->gameObject()->activeSelf());
}

}  // namespace
