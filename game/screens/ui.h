#pragma once
// The page manager of the scene: one page on screen at a time. A swap optionally fades a loading image in,
// tells the current page it is being hidden, destroys it when asked, puts a copy of the next page's
// template under the UI canvas and fades the loading image out. Requests that come while a swap runs are
// dropped. Pages are known by object name: a page takes its template's exact name.
#include <functional>
#include <vector>

#include "engine/core/core.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

namespace game {

class UI : public engine::Behaviour {
    ENGINE_COMPONENT(UI)
public:
    // The scene's page manager; the first one created wins while it lives.
    static inline engine::Ref<UI> Instance;

    engine::Ref<engine::Canvas> UICanvas;                // parent of every page
    engine::Ref<engine::Canvas> targetIndicatoreCanvas;  // canvas of the off-screen robot markers
    engine::Ref<engine::Image> iLoadingPanel;            // full-screen image faded over a swap
    engine::Ref<engine::GameObject> menuTemplate;        // the menu page is placed in the scene instead
    engine::Ref<engine::GameObject> gamePlayTemplate;
    engine::Ref<engine::GameObject> gameOverTemplate;
    engine::Ref<engine::GameObject> purchaseTemplate;
    std::vector<engine::Ref<engine::GameObject>> pages;  // only to find the template of the page hidden
    engine::Ref<engine::GameObject> previousActivePage;  // template named like the page hidden last
    engine::Ref<engine::GameObject> currentActivePage;   // the page on screen
    bool isLoading = false;                              // a swap is running

    // Starts a swap to a copy of UIPageTemplate; dropped (and logged) while a swap runs. Without the loading
    // image the whole swap completes inside this call.
    void Show(engine::GameObject* UIPageTemplate, bool isToDestroy, bool isToShowLoadingPanel);
    // Hides the current page through the page protocol, destroying it when asked, then calls isHidden with
    // true. Without a live current page nothing happens and nothing is called.
    void HideCurrentPage(bool isToDestroy, std::function<void(bool)> isHidden = {});
    // Tells the current page it is hidden, then hides it (it hears "OnUIDisabling" twice) and calls
    // isFinished with true.
    void Hide(std::function<void(bool)> isFinished, bool isToDestroy);

    // The swap itself (started by Show).
    engine::Routine ShowingUI(engine::Ref<engine::GameObject> UIPageTemplate, bool isToDestroy,
                              bool isToShowLoadingPanel);
    // Fades the loading image out over 0.2 s, then switches its object off.
    engine::Routine HideLoadingPanel();
    // Steps image's alpha linearly to aValue over duration seconds of scaled time, one step per frame.
    engine::Routine FadeTo(engine::Ref<engine::Image> image, float aValue, float duration);
    // Steps trans's local position linearly to position over duration seconds of scaled time.
    engine::Routine MoveTo(engine::Ref<engine::Transform> trans, engine::Vector3 position, float duration);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // Step 4 of a swap: the copy of the template becomes the current page.
    void PlaceNewPage(const engine::Ref<engine::GameObject>& UIPageTemplate);
};

}  // namespace game
