/*
 * Looks up levels, chapters, goods and props in content that the loader has already filled and
 * checked. The lookups hand back pointers into stored vectors, or null when nothing matches, so a
 * result must not outlive the object it was asked of. Reading the files is passed on to
 * ContentLoader.
 */
#include "content/Content.h"

#include "content/ContentLoader.h"

namespace gameserver {

const TreasureDef* LevelDef::treasure(int tag) const {
    for (const TreasureDef& t : treasures) {
        if (t.tag == tag) {
            return &t;
        }
    }
    return nullptr;
}

// Each entry is the price of leaving that level: with three prices, levels 0 to 2 have one and
// level 3 gives -1.
int GoodsDef::stepPrice(int level) const {
    const std::vector<int>& steps = fee == FeeType::Coins ? levelCoins : levelDiamonds;
    if (level < 0 || level >= static_cast<int>(steps.size())) {
        return -1;
    }
    return steps[static_cast<std::size_t>(level)];
}

std::shared_ptr<const Content> Content::load(const std::string& directory) {
    return ContentLoader::load(directory);
}

const LevelDef* Content::level(int number) const {
    // Map levels run from 1 without gaps, so level 5 sits at index 4 and needs no search.
    if (number >= 1 && number <= lastLevel()) {
        return &levels_[static_cast<std::size_t>(number - 1)];
    }
    for (const LevelDef& tutorial : tutorialLevels_) {
        if (tutorial.number == number) {
            return &tutorial;
        }
    }
    return nullptr;
}

const ChapterDef* Content::chapterOfLevel(int number) const {
    for (const ChapterDef& chapter : chapters_) {
        if (number >= chapter.firstLevel && number <= chapter.lastLevel) {
            return &chapter;
        }
    }
    return nullptr;
}

const GoodsDef* Content::goodsByTag(int tag) const {
    auto found = goodsByTag_.find(tag);
    // The map holds an index, not a pointer, so it stays right while goods_ grows during loading.
    return found == goodsByTag_.end() ? nullptr : &goods_[found->second];
}

const GoodsDef* Content::propItem(int kind) const {
    for (const GoodsDef& item : goods_) {
        // PropsInfo is a single bit per kind: kind 3 matches 8.
        if (item.isUpgrade() && item.propsInfo == (1 << kind)) {
            return &item;
        }
    }
    return nullptr;
}

const GoodsDef* Content::skillItem(int skillTag) const {
    for (const GoodsDef& item : goods_) {
        if (item.isSkill() && item.skillTag == skillTag) {
            return &item;
        }
    }
    return nullptr;
}

const AdditionalPropDef* Content::additionalProp(int tag) const {
    for (const AdditionalPropDef& prop : additionalProps_) {
        if (prop.tag == tag) {
            return &prop;
        }
    }
    return nullptr;
}

}  // namespace gameserver
