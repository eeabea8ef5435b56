#pragma once

// Content: the checked game content the server plays by, read once at start.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/ContentTypes.h"

namespace gameserver {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The levels, catalogue, sign-in cycle and rules the server plays by.
// Invariants: level numbers run from 1 without gaps in chapter order; every
// goods tag is unique; there is one prop item per kind 0..4.
class Content {
public:
    // Reads levels.json, goods.json, signin.json, rules.json and
    // resources.json from `directory`; throws ContentError naming the file
    // and the fault.
    static std::shared_ptr<const Content> load(const std::string& directory);

    const std::vector<ChapterDef>& chapters() const { return chapters_; }
    const std::vector<LevelDef>& levels() const { return levels_; }
    // A map level or a tutorial level; null when there is none.
    const LevelDef* level(int number) const;
    int lastLevel() const { return static_cast<int>(levels_.size()); }
    const ChapterDef* chapterOfLevel(int number) const;

    const std::vector<GoodsDef>& goods() const { return goods_; }
    const GoodsDef* goodsByTag(int tag) const;
    // The upgrade item of prop kind `kind` (0..4), of genie skill `skillTag`.
    const GoodsDef* propItem(int kind) const;
    const GoodsDef* skillItem(int skillTag) const;
    const std::vector<AdditionalPropDef>& additionalProps() const { return additionalProps_; }
    const AdditionalPropDef* additionalProp(int tag) const;

    const std::vector<SignInDay>& signInCycle() const { return signInCycle_; }
    const ContentRules& rules() const { return rules_; }
    const std::vector<ResourceVersion>& resources() const { return resources_; }

    // The "systemGoods" dictionary of the login reply, built once.
    const Json::Value& systemGoodsReply() const { return systemGoodsReply_; }

private:
    friend class ContentLoader;

    std::vector<ChapterDef> chapters_;
    std::vector<LevelDef> levels_;
    std::vector<LevelDef> tutorialLevels_;
    std::vector<GoodsDef> goods_;
    std::map<int, std::size_t> goodsByTag_;
    std::vector<AdditionalPropDef> additionalProps_;
    std::vector<SignInDay> signInCycle_;
    ContentRules rules_;
    std::vector<ResourceVersion> resources_;
    Json::Value systemGoodsReply_;
};

}  // namespace gameserver
