/*
 * Builds the plain JSON texts that requests are made of, before any enciphering. A content text
 * comes from jsonObject(), lostGameResult() or packPurchase(), and envelope() then wraps it with
 * the command and the token. Transactions travel with a check field derived from their own text,
 * and numbers and flags are written as strings throughout.
 */
#include "load/RequestContents.h"

#include <cctype>
#include <cstdint>

#include "protocol/JsonText.h"
#include "protocol/WireCipher.h"
#include "util/SecureRandom.h"

namespace gameserver {

namespace {

// The check field the server recomputes from the field it belongs to.
std::string checkText(const std::string& text) {
    // checkValue() delivers its result through the second argument; it is sent as decimal text.
    std::int64_t check = 0;
    checkValue(text, check);
    return std::to_string(check);
}

}  // namespace

std::string requestId() {
    std::string id = SecureRandom::hexToken(16);
    // tolower() is undefined for negative values other than EOF, hence the cast through unsigned
    // char.
    for (char& c : id) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return id;
}

std::string jsonObject(std::initializer_list<std::pair<const char*, std::string>> fields) {
    Json::Value root(Json::objectValue);
    // A key given twice keeps its last value.
    for (const auto& [key, value] : fields) {
        root[key] = value;
    }
    return JsonText::write(root);
}

std::string envelope(int command, const std::string& token, const std::string& content) {
    Json::Value root(Json::objectValue);
    root["RequestCmd"] = std::to_string(command);
    root["UserToken"] = token;
    // The content goes in as a string, not as a nested object, so the receiver has to parse it a
    // second time.
    root["RequestJsonString"] = content;
    return JsonText::write(root);
}

std::string lostGameResult(const Json::Value& task, bool costsEnergy, bool withRequestId) {
    // A member missing from the task reads as null and becomes an empty string, so an empty task
    // still yields a complete result, with blank ids.
    std::string transaction = task["TransactionID"].asString();
    Json::Value fields(Json::objectValue);
    fields["TransactionID"] = transaction;
    fields["TransactionID1"] = checkText(transaction);
    fields["TaskID"] = task["TaskID"].asString();
    fields["TaskCardsID"] = task["TaskCardsID"].asString();
    for (const char* key :
         {"TotalSilver", "LongestRun", "MaxMultiplier", "BWin", "UsedProps", "Star0", "Star1",
          "Star2", "StartTimeTicks", "EndTimeTicks", "UseTimeSeconds"}) {
        fields[key] = "0";
    }
    fields["IsCostHP"] = costsEnergy ? "1" : "0";
    fields["TotalScore"] = "4200";
    fields["FailureReason"] = "1";
    fields["UseExtraProps"] = "-1";
    fields["StarID"] = "1";
    for (int i = 1; i <= 7; ++i) {
        // Fills C1BTag to C7BTag.
        fields["C" + std::to_string(i) + "BTag"] = "-1";
    }
    if (withRequestId) {
        fields["RequestID"] = requestId();
    }
    return JsonText::write(fields);
}

std::string packPurchase(bool money, const std::string& transaction) {
    Json::Value item(Json::objectValue);
    item["GoodsTag"] = money ? "1" : "101";
    item["FeeType"] = money ? "3" : "2";
    item["BuyCount"] = "1";
    item["RequestVerifyJsonString"] =
        money ? "{\"order\":\"" + SecureRandom::hexToken(16) + "\"}" : std::string();
    item["IAPType"] = money ? "3" : "1";
    Json::Value fields(Json::objectValue);
    // Appending to the absent member turns it into an array, so even a single pack is sent as a
    // list of one item.
    fields["BuyGoodsItems"].append(item);
    fields["NewTransaction"] = transaction;
    // The check must come from the very text sent as NewTransaction; change both together.
    fields["NewTransaction1"] = checkText(transaction);
    return JsonText::write(fields);
}

}  // namespace gameserver
