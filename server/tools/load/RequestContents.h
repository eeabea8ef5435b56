#pragma once

// RequestContents: what the load tools' players put in their requests, built as the game builds it.

#include <json/json.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace gameserver {

// A request id as the game makes it: 32 lowercase hexadecimal characters.
std::string requestId();

// A JSON object of text fields, written out.
std::string jsonObject(std::initializer_list<std::pair<const char*, std::string>> fields);

// The game's envelope of a request, before it is enciphered.
std::string envelope(int command, const std::string& token, const std::string& content);

// The result of a lost game of `task` (the "playerTasks" of the card data
// reply): nothing unlocked, so a player can send it for as long as wanted.
// `costsEnergy` is its "IsCostHP"; with `withRequestId` it carries a fresh
// "RequestID", as the game sends it.
std::string lostGameResult(const Json::Value& task, bool costsEnergy, bool withRequestId);

// One pack bought under `transaction`: the real-money diamond pack (goods
// 1, credited in the server's test payment mode, each with its own order)
// when `money`, else the coin pack paid with ten diamonds (goods 101).
std::string packPurchase(bool money, const std::string& transaction);

}  // namespace gameserver
