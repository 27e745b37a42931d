/*
 * Exercises page swapping in game::UI on a hand-built scene, from the menu's first message to
 * fades, dropped requests and the game-over page. The fixture makes page templates and a scene
 * with a page canvas and a loading canvas; the tests then call Show, Hide or a controller, and
 * step the harness where frames must pass. A listener on the pages writes to gPageLog and samples
 * the loading image and the stored level, so order and timing can be checked afterwards. These
 * globals outlive a test: SetUp empties only the log, and the samples mean something only once a
 * page has been made.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/screens/ui.h"
#include "game/screens/ui_page.h"
#include "game_scene_fixture.h"

using engine::GameObject;
using engine::Ref;
using game::GlobalData;
using game::UI;

namespace gametest {
namespace {

std::vector<std::string> gPageLog;   // "<page name> <message>"
float gLoadingAlphaAtCreation = -1;  // the loading image's alpha when the last page was made
// The stored level index and number as the last page saw them when it was created and when it started.
std::pair<int, int> gLevelAtCreation, gLevelAtEnable;

// A missing key reads as -1, which cannot be mistaken for the first level's index 0.
std::pair<int, int> StoredLevel() {
    return {engine::Prefs::GetInt("LEVELS_KEY", -1), engine::Prefs::GetInt("LEVEL_NO_KEY", -1)};
}

// Stands for a page controller: logs the protocol's messages and answers a hide at once when asked to.
class PageListener : public engine::Behaviour {
    ENGINE_COMPONENT(PageListener)
public:
    // Set on the template; the silent-page test relies on the value reaching the page made from
    // it.
    bool answers = true;
    PageListener() {
        OnMessage("OnUIEnable", &PageListener::Enabled);
        OnMessage("OnUIDisabling", &PageListener::Disabling);
    }
    // The menu's listener is added in BuildExtras before iLoadingPanel is assigned, so the image
    // may not be there yet; the alpha sample then keeps its old value.
    void OnCreate() override {
        gPageLog.push_back(gameObject()->name + " created");
        if (UI::Instance && UI::Instance->iLoadingPanel)
            gLoadingAlphaAtCreation = UI::Instance->iLoadingPanel->color.a;
        gLevelAtCreation = StoredLevel();
    }
    void Enabled() {
        gPageLog.push_back(gameObject()->name + " OnUIEnable");
        gLevelAtEnable = StoredLevel();
    }
    // Logs before answering, because the answer can run the rest of the swap inside this very
    // call. That is why "UIMenu OnUIDisabling" comes before "UIGameOver created" in the expected
    // logs.
    void Disabling(const engine::MessageArg& arg) {
        gPageLog.push_back(gameObject()->name + " OnUIDisabling");
        if (auto answer = engine::ArgCallback(arg); answer && answers) answer(true);
    }
};

// The anchors stretch over the parent, so the offsets are margins to its edges. Being nonzero
// here, they make the zero offsets checked after a swap a proof that the swap reset them.
GameObject* MakePageTemplate(const std::string& name, bool answers = true) {
    GameObject* root = engine::Templates::Create(name, std::make_unique<engine::RectTransform>());
    auto* rect = static_cast<engine::RectTransform*>(root->transform());
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({12, 7});  // the swap makes the page fill the canvas
    rect->SetOffsetMax({-3, -9});
    root->transform()->SetLocalScale({1, 1, 1});
    root->AddComponent<PageListener>()->answers = answers;
    return root;
}

class UITest : public GameSceneTest {
protected:
    // The templates must exist before LoadGame, since BuildExtras hands them to the manager. The
    // second clear drops what loading the scene logged, so a test starts with the menu shown and
    // an empty log.
    void SetUp() override {
        GameSceneTest::SetUp();
        gPageLog.clear();
        fightTemplate = MakePageTemplate("UIGamePlay");
        gameOverTemplate = MakePageTemplate("UIGameOver");
        purchaseTemplate = MakePageTemplate("UIPurchase");
        silentTemplate = MakePageTemplate("SilentPage", false);
        menuTemplate = MakePageTemplate("UIMenu");
        LoadGame();
        ui = UI::Instance;
        ASSERT_TRUE(ui);
        gPageLog.clear();
    }

    void BuildExtras(game::Controller*) override {
        auto* uiObject = GameObject::Create("UI");
        auto* manager = uiObject->AddComponent<UI>();
        engine::Canvas* pagesCanvas = engine::UIFactory::CreateCanvas("UICanvas");
        engine::Canvas* loadingCanvas = engine::UIFactory::CreateCanvas("LoadingCanvas");
        // Puts the loading canvas above the page canvas, so an opaque image covers whatever page
        // is being exchanged.
        loadingCanvas->sortingOrder = 10;
        engine::Image* loading = engine::UIFactory::CreateImage("LoadingPanel", loadingCanvas->transform());
        loading->color = engine::Color(0, 0, 0, 0);
        loading->gameObject()->SetActive(false);
        // This menu is a scene object that only shares its name with the template. No UIPage is
        // added here, though the first test expects one on it after loading.
        GameObject* menu = engine::UIFactory::CreateObject("UIMenu", pagesCanvas->transform());
        menu->AddComponent<PageListener>();

        manager->UICanvas = pagesCanvas;
        manager->iLoadingPanel = loading;
        manager->menuTemplate = menuTemplate;
        manager->gamePlayTemplate = fightTemplate;
        manager->gameOverTemplate = gameOverTemplate;
        manager->purchaseTemplate = purchaseTemplate;
        // SilentPage is not in this list, yet its test passes the template straight to Show and
        // expects it to become current.
        manager->pages = {menuTemplate, fightTemplate, gameOverTemplate, purchaseTemplate};
        manager->currentActivePage = menu;
    }

    engine::Image& loadingImage() { return *ui->iLoadingPanel; }
    GameObject* current() { return ui->currentActivePage.get(); }

    // The references turn false once their object is destroyed; tests use this to see that a page
    // is gone.
    Ref<UI> ui;
    Ref<GameObject> menuTemplate, fightTemplate, gameOverTemplate, purchaseTemplate, silentTemplate;
};

// SetUp has already cleared the log of its own load, so the scene is loaded a second time to see
// the menu's first messages. The exact match also means that replacing the old scene logs no
// "OnUIDisabling".
TEST_F(UITest, MenuPagePlacedInTheSceneSpeaksTheProtocol) {
    LoadGame();  // again, now logging from the start
    ui = UI::Instance;
    ASSERT_TRUE(current());
    EXPECT_EQ(current()->name, "UIMenu");
    EXPECT_NE(current()->GetComponent<game::UIPage>(), nullptr);
    EXPECT_EQ(gPageLog, (std::vector<std::string>{"UIMenu created", "UIMenu OnUIEnable"}));
}

// The menu answers at once, so hiding, creation and bookkeeping are over when Show returns. The
// new page's "OnUIEnable" is not in the log yet; it comes with the next step.
TEST_F(UITest, SwapWithoutTheLoadingImageCompletesInsideTheCall) {
    Ref<GameObject> menu = current();
    ui->Show(gameOverTemplate.get(), true, false);

    GameObject* page = current();
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page, gameOverTemplate.get());
    EXPECT_EQ(page->name, "UIGameOver");  // exactly the template's name
    EXPECT_EQ(page->transform()->parent(), ui->UICanvas->transform());
    auto* rect = dynamic_cast<engine::RectTransform*>(page->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->offsetMin(), engine::Vector2(0, 0));
    EXPECT_EQ(rect->offsetMax(), engine::Vector2(0, 0));
    EXPECT_EQ(page->transform()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_NE(page->GetComponent<game::UIPage>(), nullptr);
    EXPECT_FALSE(ui->isLoading);
    // What is remembered is the template of the page just left, not the page object, which is
    // about to be destroyed.
    EXPECT_EQ(ui->previousActivePage.get(), menuTemplate.get());
    EXPECT_EQ(gPageLog, (std::vector<std::string>{"UIMenu OnUIDisabling", "UIGameOver created"}));

    // A second request in the same frame is accepted: the first swap is already over.
    ui->Show(purchaseTemplate.get(), true, false);
    EXPECT_EQ(current()->name, "UIPurchase");
    EXPECT_EQ(ui->previousActivePage.get(), gameOverTemplate.get());

    h.Step();
    EXPECT_FALSE(menu);  // destroyed at the end of the frame
    EXPECT_EQ(gPageLog.back(), "UIPurchase OnUIEnable");
    // The loading image still gets its fade to transparent and is switched off.
    loadingImage().color.a = 0.6f;
    // The image is made visible by hand, as if left over from an earlier fade. The 0.25 s stepped
    // below exceed the 0.2 s that the next test measures for the fade-in.
    loadingImage().gameObject()->SetActive(true);
    ui->Show(fightTemplate.get(), true, false);
    h.StepSeconds(0.25f);
    EXPECT_EQ(loadingImage().color.a, 0.f);
    EXPECT_FALSE(loadingImage().gameObject()->activeSelf());
}

TEST_F(UITest, SwapBehindTheLoadingImageCreatesThePageWhenTheImageIsOpaqueAndDropsOtherRequests) {
    ui->Show(fightTemplate.get(), true, true);
    EXPECT_TRUE(ui->isLoading);
    EXPECT_TRUE(loadingImage().gameObject()->activeSelf());
    EXPECT_EQ(current()->name, "UIMenu");

    ui->Show(purchaseTemplate.get(), true, false);  // dropped, and said so
    EXPECT_TRUE(h.LogContains("the request for 'UIPurchase' was dropped"));

    float elapsed = 0;
    const float dt = 1.f / 60.f;
    // Stops after one second if the page never changes, so a stuck swap fails the checks below
    // instead of hanging the test.
    while (current()->name == "UIMenu" && elapsed < 1.f) {
        h.Step(1, dt);
        elapsed += dt;
    }
    EXPECT_EQ(current()->name, "UIGamePlay");
    // Twelve steps of 1/60 s make 0.2 s; the small tolerance absorbs the rounding of the summed
    // floats, and the upper bound allows two more frames, about 0.233 s.
    EXPECT_GE(elapsed, 0.2f - 1e-4f);
    EXPECT_LE(elapsed, 0.2f + 2 * dt);
    EXPECT_EQ(gLoadingAlphaAtCreation, 1.f);  // made while the screen was covered
    EXPECT_LT(loadingImage().color.a, 1.f);   // and the fade-out began in the same step
    // The flag covers the time up to the new page's creation, not the fade-out that is still
    // running.
    EXPECT_FALSE(ui->isLoading);
    // No page of the dropped request was ever made.
    for (const auto& line : gPageLog) EXPECT_EQ(line.find("UIPurchase"), std::string::npos) << line;

    h.StepSeconds(0.25f);
    EXPECT_EQ(loadingImage().color.a, 0.f);
    EXPECT_FALSE(loadingImage().gameObject()->activeSelf());
}

// The fade runs on scaled time: sixty steps at scale 0 leave the alpha at 0 and the swap pending,
// and it finishes once the scale is back at 1.
TEST_F(UITest, FadesStandStillAtTimeScaleZero) {
    engine::Time::timeScale = 0;
    ui->Show(fightTemplate.get(), true, true);
    h.Step(60);
    EXPECT_EQ(loadingImage().color.a, 0.f);
    EXPECT_TRUE(ui->isLoading);
    engine::Time::timeScale = 1;
    EXPECT_TRUE(h.StepUntil([&] { return !ui->isLoading; }, 30));
}

TEST_F(UITest, PageHiddenWithoutDestroyStaysActiveBehindTheNewOne) {
    Ref<GameObject> menu = current();
    ui->Show(purchaseTemplate.get(), false, false);
    // Destruction takes effect at the end of a frame, so without this step the menu would still be
    // alive even if it had been marked for destruction.
    h.Step();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->activeInHierarchy());
    EXPECT_EQ(menu->transform()->parent(), ui->UICanvas->transform());
    EXPECT_EQ(current()->name, "UIPurchase");
}

TEST_F(UITest, WithoutALiveCurrentPageTheSwapGoesStraightToTheNewPage) {
    engine::Destroy(current());
    h.Step();
    ASSERT_FALSE(ui->currentActivePage);
    ui->Show(fightTemplate.get(), true, false);
    EXPECT_EQ(current()->name, "UIGamePlay");
    EXPECT_FALSE(ui->isLoading);

    // And the plain hide does nothing and calls nothing back.
    engine::Destroy(current());
    h.Step();
    bool called = false;
    // With no live page the callback is dropped rather than called with false, so a caller must
    // not wait for it.
    ui->HideCurrentPage(true, [&](bool) { called = true; });
    EXPECT_FALSE(called);
}

// The first Show succeeds because the menu answers. The second waits for SilentPage, keeps
// isLoading set, and 30 frames do not time it out, so the third request is dropped.
TEST_F(UITest, APageThatNeverAnswersHoldsTheSwap) {
    ui->Show(silentTemplate.get(), true, false);
    ui->Show(purchaseTemplate.get(), true, false);  // the silent page is now current: no answer, no swap
    EXPECT_EQ(current()->name, "SilentPage");
    EXPECT_TRUE(ui->isLoading);
    h.Step(30);
    ui->Show(fightTemplate.get(), true, false);
    EXPECT_EQ(current()->name, "SilentPage");
    EXPECT_TRUE(h.LogContains("the request for 'UIGamePlay' was dropped"));
}

TEST_F(UITest, APageThatAnswersTwiceIsReplacedByOnePage) {
    GameObject* chatty = MakePageTemplate("ChattyPage");
    chatty->AddComponent<PageListener>();  // e.g. a page controller next to a leftover stand-in
    ui->Show(chatty, true, false);
    ASSERT_EQ(current()->name, "ChattyPage");
    gPageLog.clear();

    ui->Show(gameOverTemplate.get(), true, false);

    // The first listener's answer creates the new page before the second listener has even been
    // told, hence the creation in the middle. The second answer must then only be logged, not make
    // another page.
    EXPECT_EQ(gPageLog, (std::vector<std::string>{"ChattyPage OnUIDisabling", "UIGameOver created",
                                                  "ChattyPage OnUIDisabling"}));
    EXPECT_TRUE(h.LogContains("the hidden page answered twice"));
    h.Step();
    int gameOverPages = 0;
    for (engine::Transform* child : ui->UICanvas->transform()->children())
        if (child->gameObject()->name == "UIGameOver") ++gameOverPages;
    EXPECT_EQ(gameOverPages, 1);
    EXPECT_EQ(current()->name, "UIGameOver");
    EXPECT_FALSE(ui->isLoading);
}

TEST_F(UITest, HideTellsThePageTwiceThenDestroysItAndReportsBack) {
    Ref<GameObject> menu = current();
    bool finished = false;
    // Here the callback comes first and the destroy flag second, the reverse of HideCurrentPage.
    ui->Hide([&](bool ok) { finished = ok; }, true);
    EXPECT_TRUE(finished);
    EXPECT_EQ(gPageLog, (std::vector<std::string>{"UIMenu OnUIDisabling", "UIMenu OnUIDisabling"}));
    h.Step();
    EXPECT_FALSE(menu);
}

TEST_F(UITest, GameOverShowsItsPageWithinTheCallAndAWinAdvancesBeforeThePagesFirstFrame) {
    GlobalData::isInGamePlay = true;
    // Reset to values no played level has, so samples left by an earlier page cannot satisfy the
    // checks below.
    gLevelAtCreation = gLevelAtEnable = {-1, -1};
    levelController->OnLevelFinish(true);
    ASSERT_EQ(current()->name, "UIGameOver");
    EXPECT_EQ(gPageLog.back(), "UIGameOver created");
    // The page is made before the advance, so it can record the level that was just played...
    EXPECT_EQ(gLevelAtCreation, (std::pair<int, int>{0, 1}));
    EXPECT_EQ(StoredLevel(), (std::pair<int, int>{1, 2}));
    h.Step();
    // ...and the progress has moved on before the page's first frame.
    EXPECT_EQ(gPageLog.back(), "UIGameOver OnUIEnable");
    EXPECT_EQ(gLevelAtEnable, (std::pair<int, int>{1, 2}));
}

// A page with nothing that handles "OnUIDisabling" cannot answer; the swap goes on without the answer.
TEST_F(UITest, APageThatNothingOnItHandlesIsSwappedAwayAndTheLoadingImageGoes) {
    GameObject* bare = engine::Templates::Create("BarePage", std::make_unique<engine::RectTransform>());
    ui->Show(bare, true, false);
    ASSERT_EQ(current()->name, "BarePage");

    ui->Show(fightTemplate.get(), true, true);
    // Waits for both conditions, since the page appears while the image is opaque and the image is
    // switched off only after its fade-out.
    EXPECT_TRUE(h.StepUntil(
        [&] { return current()->name == "UIGamePlay" && !ui->iLoadingPanel->gameObject()->activeSelf(); },
        60));
    EXPECT_FALSE(ui->isLoading);
    EXPECT_TRUE(h.LogContains("nothing on 'BarePage' handles \"OnUIDisabling\""));
}

TEST_F(UITest, PlayShowsTheFightPageBehindTheLoadingImage) {
    GlobalData::isGameOver = true;
    gameController->DoPlay();
    EXPECT_FALSE(GlobalData::isGameOver);
    EXPECT_TRUE(ui->isLoading);
    EXPECT_TRUE(h.StepUntil([&] { return current()->name == "UIGamePlay"; }, 60));
}

}  // namespace
}  // namespace gametest
