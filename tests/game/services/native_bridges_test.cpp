/*
 * Covers the components and static calls that stand between the game and the Android plug-in, as
 * they behave on desktop. Outgoing calls write a log line and return, while incoming answers are
 * imitated by sending messages to the object named "NativeActivity", whose component turns each
 * into a static event. Those events outlive a scene and a harness, so a test that subscribes has
 * to unsubscribe before its captured locals go away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/achievement_api.h"
#include "game/services/native_activity.h"
#include "game/services/push_notification.h"
#include "game/services/share_api.h"
#include "tests/support/harness.h"

namespace {

using engine::GameObject;
using game::AndroidPermission;
using game::NativeActivity;

// The component renames its object from "Services" to "NativeActivity", the name by which answers
// find their receiver, and survives scene loads. Each reload creates another copy that has to give
// way to the first.
TEST(NativeActivityTest, TheFirstOneIsNamedForTheAnswersAndServesEveryLaterScene) {
    test::Harness h;
    auto scene = [] { GameObject::Create("Services")->AddComponent<NativeActivity>(); };
    h.LoadScene(scene);
    // The raw address is kept so that the checks after each reload prove it is the same component
    // and not an equal replacement.
    NativeActivity* first = NativeActivity::Instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "NativeActivity");

    for (int reload = 0; reload < 2; ++reload) {
        h.LoadScene(scene);
        // The step gives the copy's destruction a frame to take effect before objects are counted.
        h.Step(1);
        EXPECT_EQ(NativeActivity::Instance.get(), first);
        EXPECT_EQ(GameObject::FindObjectsOfType<NativeActivity>().size(), 1u) << "the copy destroyed itself";
        // The copy's whole object must be gone, not just its component; the survivor no longer
        // answers to this name.
        EXPECT_EQ(GameObject::Find("Services"), nullptr);
    }
}

TEST(NativeActivityTest, PermissionStringsAreTheAndroidNames) {
    const std::pair<AndroidPermission, const char*> cases[] = {
        {AndroidPermission::WRITE_EXTERNAL_STORAGE, "android.permission.WRITE_EXTERNAL_STORAGE"},
        {AndroidPermission::ACCESS_COARSE_LOCATION, "android.permission.ACCESS_COARSE_LOCATION"},
        {AndroidPermission::CAMERA, "android.permission.CAMERA"},
        {AndroidPermission::USE_SIP, "android.permission.USE_SIP"},
    };
    for (auto [permission, text] : cases) EXPECT_EQ(NativeActivity::GetPermissionString(permission), text);
}

TEST(NativeActivityTest, OnDesktopTheCallsLogAndAnswerFalseAndNoAnswerArrives) {
    test::Harness h;
    h.LoadScene([] { GameObject::Create("NativeActivity")->AddComponent<NativeActivity>(); });
    std::vector<std::string> answers;
    // The handler writes to the local `answers`, which is why the id is kept for unsubscribing at
    // the end.
    auto id = NativeActivity::OnPermissionGranted.Subscribe([&](std::string p) { answers.push_back(p); });

    EXPECT_FALSE(NativeActivity::IsPermitted(AndroidPermission::CAMERA));
    EXPECT_FALSE(NativeActivity::IsPermissionDeniedForever(AndroidPermission::CAMERA));
    NativeActivity::RequestPremission(AndroidPermission::CAMERA);
    // A few frames pass so that an answer delivered late would be caught as well.
    h.Step(3);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(h.LogContains("requestPermission(android.permission.CAMERA) needs the Android plug-in"));
    EXPECT_TRUE(h.LogContains("hasPermission(android.permission.CAMERA) needs the Android plug-in"));

    NativeActivity::OnPermissionGranted.Unsubscribe(id);
}

TEST(NativeActivityTest, EachNativeAnswerRaisesItsEventWithThePermission) {
    test::Harness h;
    h.LoadScene([] { GameObject::Create("NativeActivity")->AddComponent<NativeActivity>(); });
    std::vector<std::string> heard;
    // Events and names are paired by index, so each entry in `heard` tells which event delivered
    // it.
    NativeActivity::Permission* events[] = {&NativeActivity::OnPermissionGranted,
                                            &NativeActivity::OnPermissionDeniedOnce,
                                            &NativeActivity::OnPermissionDeniedForever};
    const char* names[] = {"granted", "once", "forever"};
    std::vector<engine::Event<std::string>::Id> ids;
    // The handlers run after this loop has ended, so `i` is captured by value; a reference would
    // point at a loop variable that no longer exists.
    for (int i = 0; i < 3; ++i)
        ids.push_back(events[i]->Subscribe(
            [&, i](std::string p) { heard.push_back(std::string(names[i]) + " " + p); }));

    GameObject* receiver = GameObject::Find("NativeActivity");
    ASSERT_NE(receiver, nullptr);
    // The answers go out in a different order from the subscriptions and each carries its own
    // permission, so a message wired to the wrong event or a mixed-up argument changes the list.
    receiver->SendMessage("_OnPermissionDeniedForever",
                          engine::MessageArg(std::string("android.permission.CAMERA")));
    receiver->SendMessage("_OnPermissionGranted",
                          engine::MessageArg(std::string("android.permission.SEND_SMS")));
    receiver->SendMessage("_OnPermissionDeniedOnce",
                          engine::MessageArg(std::string("android.permission.USE_SIP")));
    EXPECT_EQ(heard, (std::vector<std::string>{"forever android.permission.CAMERA",
                                               "granted android.permission.SEND_SMS",
                                               "once android.permission.USE_SIP"}));
    // This frees the handlers from the locals they refer to and also sets up the next step, which
    // needs events without listeners.
    for (int i = 0; i < 3; ++i) events[i]->Unsubscribe(ids[i]);
    // Without listeners an answer is simply dropped.
    receiver->SendMessage("_OnPermissionGranted",
                          engine::MessageArg(std::string("android.permission.CAMERA")));
}

// Two push components load in one scene and the one created first must hold Instance. Init and
// UnlockAchievement have no result to check here; they only have to return.
TEST(InertServicesTest, ShareLogsOnlyAndTheFirstPushNotificationIsTheInstance) {
    test::Harness h;
    h.LoadScene([] {
        GameObject::Create("Push")->AddComponent<game::PushNotification>();
        GameObject::Create("Push2")->AddComponent<game::PushNotification>();
    });
    ASSERT_TRUE(game::PushNotification::Instance);
    EXPECT_EQ(game::PushNotification::Instance->gameObject()->name, "Push");
    game::PushNotification::Init();
    game::Services::API::AchievementAPI::UnlockAchievement("first_win", 1);

    // The null image is accepted and appears in the log as "no image".
    game::Services::API::ShareAPI::ShareImage("SHARE", "Hey!!", nullptr);
    EXPECT_TRUE(
        h.LogContains("vorlanta.nativeactivity.NativeShare.shareImage('SHARE', 'Hey!!', no image) needs the "
                      "Android plug-in; not available on desktop"));
}

}  // namespace
