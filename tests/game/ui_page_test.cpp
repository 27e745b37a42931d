#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/ui_page.h"
#include "tests/support/harness.h"

namespace {

std::vector<std::string> gHeard;

// Stands for a page controller: records the protocol's messages and answers the hide at once.
class ProtocolListener : public engine::Behaviour {
    ENGINE_COMPONENT(ProtocolListener)
public:
    ProtocolListener() {
        OnMessage("OnUIEnable", &ProtocolListener::Enabled);
        OnMessage("OnUIDisabling", &ProtocolListener::Disabling);
    }
    void Enabled() { gHeard.push_back("enable"); }
    void Disabling(const engine::MessageArg& arg) {
        gHeard.push_back("disabling");
        if (auto answer = engine::ArgCallback(arg)) answer(true);
    }
};

TEST(UIPageProtocol, EnableArrivesBeforeTheFirstFrameAndHideCarriesTheCallback) {
    test::Harness h;
    gHeard.clear();
    game::UIPage* page = nullptr;
    engine::GameObject* child = nullptr;
    h.LoadScene([&] {
        auto* o = engine::GameObject::Create("Page");
        o->AddComponent<ProtocolListener>();
        page = o->AddComponent<game::UIPage>();
        child = engine::GameObject::Create("Child", o->transform());
        child->AddComponent<ProtocolListener>();  // children are not told
    });
    EXPECT_EQ(gHeard, std::vector<std::string>{"enable"});

    bool answered = false;
    page->Hide([&](bool ok) { answered = ok; });
    EXPECT_TRUE(answered);
    EXPECT_EQ(gHeard, (std::vector<std::string>{"enable", "disabling"}));

    // Without a receiver nobody could ever answer: the page answers for itself, and says so.
    engine::Destroy(page->gameObject()->GetComponent<ProtocolListener>());
    h.Step();
    answered = false;
    page->Hide([&](bool ok) { answered = ok; });
    EXPECT_TRUE(answered);
    EXPECT_TRUE(h.LogContains("nothing on 'Page' handles"));
    page->Hide({});  // no callback to call, nothing fails
}

}  // namespace
