#pragma once

// ContentLoader: reads the content files and checks them before the server starts.

#include <json/json.h>

#include <memory>
#include <string>

namespace gameserver {

class Content;

// Reads and checks the content files. Everything the game will read from
// the content is checked here, at start, so that a fault in a data file
// stops the server with a message instead of reaching a player.
class ContentLoader {
public:
    static std::shared_ptr<const Content> load(const std::string& directory);

private:
    static void readLevels(const Json::Value& root, Content& content);
    static void readGoods(const Json::Value& root, Content& content);
    static void readSignIn(const Json::Value& root, Content& content);
    static void readRules(const Json::Value& root, Content& content);
    static void readResources(const Json::Value& root, Content& content);
};

}  // namespace gameserver
