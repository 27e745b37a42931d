/*
 * Runs scene loads and the Back key from one shared Instance. LoadScene raises isLoading and, when
 * animated, runs StartLoadingScene, which covers the screen before it asks for the load. The
 * sceneLoaded event then leads through AfterSceneLoad and EndLoad to EndLoadingScene, which
 * uncovers the screen and lowers isLoading. Back goes through a fixed order of cases, handles the
 * first that applies and returns.
 */
#include "game/screens/navigation.h"

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/control/controller.h"
#include "game/control/game_controller.h"
#include "game/foundation/actions.h"
#include "game/foundation/global_data.h"
#include "game/screens/pop_up.h"
#include "game/screens/ui.h"
#include "game/services/incentive_pop_up.h"
#include "game/services/messages.h"

namespace game {
namespace {

GameController* FlowController() {
    if (!Controller::self || !Controller::self->gameController) return nullptr;
    return Controller::self->gameController.get();
}

// Pages are matched by object name against the template, not by pointer.
bool OnPurchasePage() {
    if (!UI::Instance) return false;
    const UI& ui = *UI::Instance;
    return ui.currentActivePage && ui.purchaseTemplate &&
           ui.currentActivePage->name == ui.purchaseTemplate->name;
}

}  // namespace

void Navigation::OnCreate() {
    if (!Instance) Instance = this;
    quitOnSubmit_ = [](bool) { engine::Application::Quit(); };
    doNothing_ = [](bool) {};
    engine::SceneManager::sceneLoaded().Subscribe(this, [this](int) { AfterSceneLoad(); });
}

void Navigation::OnUpdate() {
    if (Instance != this) return;  // one Back per key press, whatever else the scene holds
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Back();
}

void Navigation::LoadScene(int level, bool isToAnimate) {
    if (isLoading) return;
    if (isToAnimate) {
        StartRoutine(StartLoadingScene(level));
        return;
    }
    // An unanimated load raises the flag too, because AfterSceneLoad ignores scene loads that find
    // it false.
    isLoading = true;
    engine::SceneManager::LoadScene(level);
}

engine::Routine Navigation::StartLoadingScene(int level) {
    isLoading = true;
    // Cleared before the canvas goes on, so the overlay appears transparent and not at an alpha
    // left by an earlier fade.
    if (panel) panel->color.a = 0;
    if (canvas) canvas->gameObject()->SetActive(true);
    co_await Actions::FadeTo(panel, 1, loadingTime);
    engine::SceneManager::LoadScene(level);
}

void Navigation::AfterSceneLoad() {
    // Only a load of ours has an overlay to take away; the launch has none.
    if (autoHideLoadingPanel && isLoading) EndLoad();
}

void Navigation::EndLoad() {
    StartRoutine(EndLoadingScene());
}

engine::Routine Navigation::EndLoadingScene() {
    // The new scene's first frame is drawn under the full overlay; the fade starts after it.
    co_await engine::EndOfFrame();
    co_await Actions::FadeTo(panel, 0, loadingTime);
    if (canvas) canvas->gameObject()->SetActive(false);
    // Lowered last: a LoadScene during the fade would otherwise start a second routine on the same
    // panel and canvas.
    isLoading = false;
}

void Navigation::Back() {
    if (PopUp::Instance && PopUp::Instance->isOpen) {
        // DoRevive goes ahead of Close. Close gets no callback here, so neither the stored submit
        // nor the cancel one runs.
        if (GlobalData::isInPause)
            if (GameController* flow = FlowController()) flow->DoRevive();
        PopUp::Instance->Close();
        return;
    }
    if (IncentivePopUp::Instance && IncentivePopUp::Instance->isOpen) {
        IncentivePopUp& reward = *IncentivePopUp::Instance;
        reward.StartRoutine(reward.StartToClose(doNothing_, false));
        return;
    }
    if (OnPurchasePage()) {
        LoadScene(0, true);
        return;
    }
    // During play Back ends at DoPause, so the exit question below is reached only outside play.
    if (GlobalData::isInGamePlay) {
        if (GameController* flow = FlowController()) flow->DoPause();
        return;
    }
    if (PopUp::Instance)
        PopUp::Instance->Open("", std::string(Messages::are_you_sure_you_want_to_exit),
                              std::string(Messages::yes), std::string(Messages::no), false, quitOnSubmit_,
                              doNothing_);
}

}  // namespace game
