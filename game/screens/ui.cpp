/*
 * Swaps pages in a coroutine guarded by one flag. Show refuses a request while isLoading is set,
 * ShowingUI sets it, and PlaceNewPage clears it. Between the two stands the page being hidden: the
 * swap goes on only when that page calls the callback it was given, so a page that never answers
 * keeps the manager loading. Callbacks and routines hold Refs and test them again after a wait,
 * because pages, images and the manager itself can be destroyed in between.
 */
#include "game/screens/ui.h"

#include <algorithm>
#include <memory>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/ui_page.h"

namespace game {
namespace {

constexpr float kLoadingFadeSeconds = 0.2f;

UIPage* PageProtocolOf(engine::GameObject* page) {
    auto* protocol = page->GetComponent<UIPage>();
    // A page placed in the scene before the manager's first frame has none yet.
    return protocol ? protocol : page->AddComponent<UIPage>();
}

}  // namespace

void UI::OnCreate() {
    if (!Instance) Instance = this;
}

void UI::OnStart() {
    // Called for its side effect: a page already standing in the scene gets its protocol component
    // here.
    if (currentActivePage) PageProtocolOf(currentActivePage.get());
}

void UI::Show(engine::GameObject* UIPageTemplate, bool isToDestroy, bool isToShowLoadingPanel) {
    if (!UIPageTemplate) {
        engine::Debug::LogError("UI: Show without a page template; the current page stays");
        return;
    }
    if (isLoading) {
        engine::Debug::LogWarningf("UI: a page swap is running; the request for '{}' was dropped",
                                   UIPageTemplate->name);
        return;
    }
    // The raw pointer becomes a Ref in the routine's frame, so a template destroyed during the
    // fade is noticed instead of dereferenced.
    StartRoutine(ShowingUI(UIPageTemplate, isToDestroy, isToShowLoadingPanel));
}

engine::Routine UI::ShowingUI(engine::Ref<engine::GameObject> UIPageTemplate, bool isToDestroy,
                              bool isToShowLoadingPanel) {
    // Set before the first co_await; otherwise a second Show during the fade-in would start a
    // competing swap.
    isLoading = true;
    if (isToShowLoadingPanel && iLoadingPanel) {
        iLoadingPanel->gameObject()->SetActive(true);
        // Awaited, so the old page goes and the new one comes only once the image has reached full
        // alpha.
        co_await FadeTo(iLoadingPanel, 1, kLoadingFadeSeconds);
    }
    engine::Ref<UI> self(this);
    // One page per swap, also when two components of the hidden page both answer.
    auto answered = std::make_shared<bool>(false);
    auto placeNewPage = [self, UIPageTemplate, answered](bool) {
        if (*answered) {
            engine::Debug::LogWarning("UI: the hidden page answered twice; the second answer was ignored");
            return;
        }
        *answered = true;
        if (self) self->PlaceNewPage(UIPageTemplate);
    };
    // The test belongs here because HideCurrentPage returns without calling back when there is no
    // current page.
    if (currentActivePage)
        HideCurrentPage(isToDestroy, placeNewPage);
    else
        placeNewPage(true);  // nothing to hide: a swap must not stay loading for ever
    co_await engine::NextFrame();
}

void UI::PlaceNewPage(const engine::Ref<engine::GameObject>& UIPageTemplate) {
    if (!UIPageTemplate) {
        engine::Debug::LogError("UI: the page template is gone; no page was shown");
    } else if (!UICanvas) {
        engine::Debug::LogError("UI: no UI canvas to put the page under; no page was shown");
    } else {
        const engine::GameObject* original = UIPageTemplate.get();
        engine::GameObject* page = engine::Instantiate(original);
        engine::Transform* t = page->transform();
        t->SetParent(UICanvas->transform(), false);
        t->SetLocalScale(original->transform()->localScale());
        if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) {
            rect->SetOffsetMin({0, 0});
            rect->SetOffsetMax({0, 0});
        }
        t->SetLocalRotation(original->transform()->localRotation());
        t->SetLocalPosition({0, 0, 0});
        page->AddComponent<UIPage>();
        // HideCurrentPage finds templates by this name; a copy with another name would leave
        // previousActivePage unchanged.
        page->name = original->name;
        currentActivePage = page;
    }
    // Reached from the two error branches as well, so a failed placement still unlocks Show and
    // removes the loading image.
    isLoading = false;
    StartRoutine(HideLoadingPanel());
}

void UI::HideCurrentPage(bool isToDestroy, std::function<void(bool)> isHidden) {
    if (!currentActivePage) return;
    engine::GameObject* page = currentActivePage.get();
    // The first template with the same name wins. Without a match previousActivePage keeps its old
    // value.
    for (const auto& candidate : pages) {
        if (candidate && candidate->name == page->name) {
            previousActivePage = candidate;
            break;
        }
    }
    // The callback keeps its own Ref instead of reading currentActivePage, which by a second
    // answer may already be the new page and would be destroyed in its place.
    engine::Ref<engine::GameObject> hidden(page);
    PageProtocolOf(page)->Hide([hidden, isToDestroy, isHidden](bool) {
        if (isToDestroy && hidden) engine::Destroy(hidden.get());
        if (isHidden) isHidden(true);
    });
}

void UI::Hide(std::function<void(bool)> isFinished, bool isToDestroy) {
    if (!currentActivePage) {
        engine::Debug::LogWarning("UI: Hide without a current page; nothing hidden");
        return;
    }
    engine::Ref<UI> self(this);
    PageProtocolOf(currentActivePage.get())->Hide([self, isFinished, isToDestroy](bool) {
        // isFinished follows as soon as this second hide has been requested; it does not wait for
        // the page's second answer.
        if (self) self->HideCurrentPage(isToDestroy);
        if (isFinished) isFinished(true);
    });
}

engine::Routine UI::HideLoadingPanel() {
    if (!iLoadingPanel) co_return;
    co_await FadeTo(iLoadingPanel, 0, kLoadingFadeSeconds);
    if (iLoadingPanel) iLoadingPanel->gameObject()->SetActive(false);
}

engine::Routine UI::FadeTo(engine::Ref<engine::Image> image, float aValue, float duration) {
    if (!image) co_return;
    float t = 0;
    const engine::Color start = image->color;
    engine::Color target = start;
    target.a = aValue;
    while (t < 1) {
        // t is the finished share of the duration. With 0.2 s and frames of 0.05 s it goes 0.25,
        // 0.5, 0.75, 1, the first step being taken before any wait. A duration of zero or less
        // jumps straight to the target and avoids the division.
        t = duration > 0 ? t + engine::Time::deltaTime / duration : 1;
        if (!image) co_return;
        // The clamp catches a long frame that pushes t past 1. The whole colour is rewritten from
        // start, so a tint set elsewhere during the fade is lost.
        image->color = engine::Color::Lerp(start, target, std::clamp(t, 0.f, 1.f));
        co_await engine::NextFrame();
    }
}

engine::Routine UI::MoveTo(engine::Ref<engine::Transform> trans, engine::Vector3 position, float duration) {
    if (!trans) co_return;
    float t = 0;
    // Taken once, so the path stays straight; moves made by other code meanwhile are overwritten
    // at the next step.
    const engine::Vector3 start = trans->localPosition();
    while (t < 1) {
        t = duration > 0 ? t + engine::Time::deltaTime / duration : 1;
        if (!trans) co_return;
        trans->SetLocalPosition(engine::Vector3::Lerp(start, position, std::clamp(t, 0.f, 1.f)));
        co_await engine::NextFrame();
    }
}

}  // namespace game
