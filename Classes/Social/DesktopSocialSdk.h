#pragma once

#include "Social/SocialSdk.h"

// The social network's kit on the desktop, where there is none: the login
// opens SocialSignInWindow over the running scene, whose choice answers with
// the test identity, a failure or a cancel; a share puts its text on the
// clipboard through the platform bridge.
class DesktopSocialSdk : public SocialSdk {
public:
    // The test identity the window signs in with.
    static constexpr const char* kTestSocialPID = "9000000001";
    static constexpr const char* kTestUserID = "desktop-tester";
    static constexpr const char* kTestName = "桌面测试员";
    static constexpr const char* kTestLocation = "北京";

    void login() override;
    void logout() override;
    void getFriendsList() override;
    void getFollowersList() override;
    void shareMessage(const std::string& text) override;
    void shareMessageAndImage(const std::string& text, const std::string& imagePath) override;
};
