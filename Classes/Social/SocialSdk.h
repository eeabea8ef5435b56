#pragma once

#include <string>

// What the game hands to the social network's kit, which lies outside the
// game. A kit answers later, on the main thread, through SinaWeiboX's result
// operations: a login with sinaWeiboXLoginSuccessfully() followed by the
// user information (request 1), or with a failure or a cancel; a request
// with sinaWeiboXRequestSuccessfully() or sinaWeiboXRequestError().
class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual void login() = 0;
    virtual void logout() = 0;
    virtual void getFriendsList() = 0;
    virtual void getFollowersList() = 0;
    virtual void shareMessage(const std::string& text) = 0;
    virtual void shareMessageAndImage(const std::string& text, const std::string& imagePath) = 0;
};
