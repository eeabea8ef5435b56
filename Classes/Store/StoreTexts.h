#pragma once

// The messages the store and the purchase prompt show in their shield.
namespace store_text {
constexpr const char* kWaiting = "虔诚的灯神正在努力请求数据\n请耐心等待......";
constexpr const char* kBought = "商品购买成功";
constexpr const char* kNetworkFailed = "网络不给力，请重试";
constexpr const char* kListFailed = "网络不给力啊，请重试";
constexpr const char* kNoDiamonds = "没有足够的钻石!!!!";
constexpr const char* kNoCoins = "没有足够的金币!!!!";
constexpr const char* kChooseProp = "请选择需要强化的道具";
constexpr const char* kChooseSkill = "请选择需要强化或者解锁的技能";
// A purchase the server refused: nothing was charged, and sending it again
// would be refused again, so no retry is offered.
constexpr const char* kRefused = "购买失败";
constexpr const char* kPaymentFailed = "支付未完成, 没有扣费";
// How long a message without buttons stays.
constexpr float kMessageSeconds = 1.0f;
}  // namespace store_text
