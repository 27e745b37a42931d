/*
 * Tests the desktop versions of native services: permission requests, image sharing, Base64 text
 * and analytics start-up. A permission answer travels as a message to a scene object found by
 * name, whose component forwards it to the current fixture's probe through a global pointer.
 * Sharing returns its result directly and depends on Base64 decoding. Analytics is judged by its
 * start counter and log lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/analytics_sdk.h"
#include "engine/services/base64.h"
#include "engine/services/native_permissions.h"
#include "engine/services/native_share.h"
#include "engine/services/service_callbacks.h"
#include "engine/services/service_settings.h"
#include "tests/engine/services/service_test_probe.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// The scene creates the receiver without access to the fixture, so the probe is reached through
// this pointer. The handlers use it unchecked: it must be set before a message can arrive.
test::ServiceProbe* gProbe = nullptr;

// Stands for the game's component that receives the native plug-in's answers.
class PermissionReceiver : public Behaviour {
    ENGINE_COMPONENT(PermissionReceiver)
public:
    // Binds handlers by message name. These strings must match the ones the permission service
    // sends, otherwise an answer finds no handler.
    PermissionReceiver() {
        OnMessage<PermissionReceiver>("_OnPermissionGranted", &PermissionReceiver::Granted);
        OnMessage<PermissionReceiver>("_OnPermissionDeniedOnce", &PermissionReceiver::DeniedOnce);
        OnMessage<PermissionReceiver>("_OnPermissionDeniedForever", &PermissionReceiver::DeniedForever);
    }
    void Granted(const MessageArg& a) { gProbe->Record("granted " + ArgString(a)); }
    void DeniedOnce(const MessageArg& a) { gProbe->Record("denied once " + ArgString(a)); }
    void DeniedForever(const MessageArg& a) { gProbe->Record("denied forever " + ArgString(a)); }
};

class NativeBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        gProbe = &probe;
        ServiceCallbacks::Clear();
        NativePermissions::Reset();
        // The object's name is the address that the tests pass to RequestPermission, so the two
        // must stay equal.
        h.LoadScene([] { GameObject::Create("NativeActivity")->AddComponent<PermissionReceiver>(); });
    }
    void TearDown() override {
        probe.ExpectAllInInputPhase();
        NativePermissions::Reset();
        gProbe = nullptr;
    }
    test::Harness h;
    test::ServiceProbe probe;
};

TEST_F(NativeBridgeTest, PermissionAnswersArriveAsMessagesToTheNamedObject) {
    struct Case {
        PermissionAnswer answer;
        const char* message;
        bool hasAfter;
        bool deniedForeverAfter;
    };
    const Case cases[] = {
        {PermissionAnswer::Granted, "granted", true, false},
        {PermissionAnswer::DeniedOnce, "denied once", false, false},
        {PermissionAnswer::DeniedForever, "denied forever", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case gets a permission name of its own, since the service remembers decisions and
        // is not reset inside the loop. The second case, for instance, expects "denied once
        // android.permission.denied once".
        const std::string permission = std::string("android.permission.") + c.message;
        probe.Clear();
        NativePermissions::SetDesktopAnswer(permission, c.answer);
        NativePermissions::RequestPermission(permission, "NativeActivity");
        EXPECT_TRUE(probe.calls.empty()) << "answered later, not inside the request";
        // Even a permission that will be granted is not held until the step delivers the answer.
        EXPECT_FALSE(NativePermissions::HasPermission(permission));
        h.Step(1);
        EXPECT_EQ(probe.Names(), (std::vector<std::string>{std::string(c.message) + " " + permission}));
        EXPECT_EQ(NativePermissions::HasPermission(permission), c.hasAfter);
        EXPECT_EQ(NativePermissions::IsPermissionDeniedForever(permission), c.deniedForeverAfter);
    }

    // A decision for good sticks, whatever the desktop would answer now.
    probe.Clear();
    // Reuses the name refused in the loop's last case. The stored refusal has to win over the new
    // desktop answer.
    NativePermissions::SetDesktopAnswer("android.permission.denied forever", PermissionAnswer::Granted);
    NativePermissions::RequestPermission("android.permission.denied forever", "NativeActivity");
    h.Step(1);
    EXPECT_EQ(probe.Names(), (std::vector<std::string>{"denied forever android.permission.denied forever"}));
}

TEST_F(NativeBridgeTest, MissingReceiverOrPermissionIsLoggedWithoutACrash) {
    // No desktop answer is set for this permission, so the default applies, which is to grant. The
    // grant is stored although nobody receives the message, as the last check shows.
    NativePermissions::RequestPermission("android.permission.CAMERA", "NoSuchObject");
    NativePermissions::RequestPermission("", "NativeActivity");
    h.Step(1);
    EXPECT_TRUE(probe.calls.empty());
    EXPECT_TRUE(h.LogContains("no active object named 'NoSuchObject' to receive _OnPermissionGranted"));
    EXPECT_TRUE(h.LogContains("a request needs a permission name"));
    EXPECT_TRUE(NativePermissions::HasPermission("android.permission.CAMERA")) << "the grant itself happened";
}

TEST_F(NativeBridgeTest, ShareChecksTheImageText) {
    NativeShare::Reset();
    const std::string image = Base64::Encode({0x89, 'P', 'N', 'G', 1, 2, 3});
    EXPECT_EQ(NativeShare::ShareImage("SHARE", "Hey!!", image), "shared");
    // Counts decoded bytes, not characters: the four signature bytes plus three more make 7, while
    // the encoded text is 12 characters long.
    EXPECT_EQ(NativeShare::last().imageBytes, 7u);
    EXPECT_EQ(NativeShare::last().title, "SHARE");
    EXPECT_EQ(NativeShare::ShareImage("SHARE", "Hey!!", "not base64!"), "error: bad image");
    EXPECT_EQ(NativeShare::ShareImage("SHARE", "Hey!!", ""), "error: bad image");
    // Refused shares do not count; only the first call got through.
    EXPECT_EQ(NativeShare::shareCount(), 1);
    EXPECT_TRUE(h.LogContains("NativeShare: cannot share 'SHARE': the image is not Base64 text"));
}

TEST(Base64Test, MatchesTheStandardAndRejectsBadText) {
    // The inputs cover the remainders of a length divided by 3, which decide the padding. For
    // example "f" is 01100110, split into 011001 and 100000, or 25 and 32, giving "Zg" and two
    // padding signs.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"}};
    for (auto [plain, encoded] : vectors) {
        std::vector<uint8_t> bytes(plain, plain + std::string(plain).size());
        EXPECT_EQ(Base64::Encode(bytes), encoded);
        std::vector<uint8_t> back;
        EXPECT_TRUE(Base64::Decode(encoded, back));
        EXPECT_EQ(back, bytes);
    }
    // Covers each byte value once, including zero and those above 127. As 256 is 85 x 3 + 1, the
    // text also ends in padding.
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
    std::vector<uint8_t> back;
    ASSERT_TRUE(Base64::Decode(Base64::Encode(all), back));
    EXPECT_EQ(back, all);
    // The bad texts have a wrong length, too few data characters, data after padding, a character
    // outside the alphabet, or padding in front.
    for (const char* bad : {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "=Zm9"}) {
        EXPECT_FALSE(Base64::Decode(bad, back)) << bad;
        // Failure must empty the output: on the first pass it still holds the 256 bytes decoded
        // above.
        EXPECT_TRUE(back.empty());
    }
}

TEST(AnalyticsSdkTest, EachStartWritesOneLineAndTheSwitchTurnsItOff) {
    test::Harness h;
    AnalyticsSdk::Reset();
    AnalyticsSdk::Start();
    AnalyticsSdk::Start();
    int lines = 0;
    // Counts only lines that begin with the text; a match further into a line does not add to the
    // total.
    for (const LogLine& line : Debug::Lines()) lines += line.text.find("Analytics: started") == 0 ? 1 : 0;
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(AnalyticsSdk::startCount(), 2);

    ServiceSettings off;
    off.analyticsEnabled = false;
    ServiceSettings::SetCurrent(off);
    AnalyticsSdk::Start();
    EXPECT_EQ(AnalyticsSdk::startCount(), 2);
    EXPECT_TRUE(h.LogContains("Analytics: off in settings"));
    // This test has no fixture to tidy up, so it restores the static settings itself.
    ServiceSettings::SetCurrent({});
    AnalyticsSdk::Reset();
}

}  // namespace
