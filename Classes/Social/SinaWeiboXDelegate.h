#pragma once

// Told by SinaWeiboX what the social network answered. Results: login 1
// success, 0 cancelled, -1 failed, -2 access token refused; logout 1;
// request 1 success, -1 failed.
class SinaWeiboXDelegate {
public:
    virtual ~SinaWeiboXDelegate() = default;
    virtual void sinaWeiboXLoginCallback(int result) = 0;
    virtual void sinaWeiboXLogoutCallback(int result) = 0;
    virtual void sinaWeiboXRequestCallback(int request, int result) = 0;
};
