/*
 * Keeps sprite frames by name, loaded from atlas lists or added singly, and makes placeholders for
 * names it does not know. An atlas list is read through PropertyList, its texture comes from
 * TextureCache, and each entry passes through frameFromEntry to registerFrame. The maps hold bare
 * pointers with one reference per name, so each erase needs a matching release. loadedAtlases
 * makes repeated loads cheap, and an atlas is struck from it when one of its frames is dropped or
 * replaced singly, so that a new load can restore it. The state exists only between getInstance
 * and destroyInstance.
 */
#include "orv/services/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"
#include "orv/base/String.h"
#include "orv/scene/SpriteFrame.h"
#include "orv/scene/Texture2D.h"
#include "orv/services/FileUtils.h"
#include "orv/services/PropertyList.h"
#include "orv/services/TextureCache.h"

namespace orv {

namespace {

// Each entry stands for one reference to its frame. A frame with two aliases has three entries and
// is retained three times.
struct Entry {
    SpriteFrame* frame = nullptr;
    // Full path of the atlas that registered the name; empty for frames
    // added one by one.
    std::string atlas;
};

struct State {
    // A name is in at most one of the two maps: registering a real frame removes its placeholder,
    // and a placeholder is made only when no real frame is found.
    std::map<std::string, Entry> frames;
    std::map<std::string, SpriteFrame*> placeholders;
    std::set<std::string> loadedAtlases;
};

SpriteFrameCache* instance = nullptr;
std::unique_ptr<State> state;

// The numbers of an atlas text such as "{{2,4},{55,83}}", in order.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* cursor = text.c_str();
    while (*cursor) {
        char* end = nullptr;
        // strtof leaves end at cursor when no number starts there, and the loop then skips one
        // character. In "{{2,4},{55,83}}" the two braces are skipped, 2 is read, the comma is
        // skipped, and so on until the result is 2, 4, 55, 83.
        const float value = std::strtof(cursor, &end);
        if (end != cursor) {
            numbers.push_back(value);
            cursor = end;
        } else {
            ++cursor;
        }
    }
    return numbers;
}

Rect rectFromText(const std::string& text) {
    const std::vector<float> n = numbersIn(text);
    // Text with fewer than four numbers, such as that of a missing key, gives a default rectangle
    // instead of an index past the end.
    return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect();
}

Point pointFromText(const std::string& text) {
    const std::vector<float> n = numbersIn(text);
    return n.size() >= 2 ? Point(n[0], n[1]) : Point();
}

Size sizeFromText(const std::string& text) {
    const std::vector<float> n = numbersIn(text);
    return n.size() >= 2 ? Size(n[0], n[1]) : Size();
}

// Returns an autoreleased frame, or null when the entry describes none.
SpriteFrame* frameFromEntry(const Dictionary* entry, Texture2D* texture) {
    // Lists come in three layouts, told apart by a key that each one has: "frame", "textureRect"
    // or plain "width". The first two keep their geometry as text such as "{2,4}", the third as
    // separate numbers and without rotation.
    if (entry->objectForKey("frame")) {
        return SpriteFrame::create(texture, rectFromText(entry->stringForKey("frame")),
                                   entry->boolForKey("rotated"),
                                   pointFromText(entry->stringForKey("offset")),
                                   sizeFromText(entry->stringForKey("sourceSize")));
    }
    if (entry->objectForKey("textureRect")) {
        return SpriteFrame::create(texture, rectFromText(entry->stringForKey("textureRect")),
                                   entry->boolForKey("textureRotated"),
                                   pointFromText(entry->stringForKey("spriteOffset")),
                                   sizeFromText(entry->stringForKey("spriteSourceSize")));
    }
    if (entry->objectForKey("width")) {
        const Rect rect(entry->floatForKey("x"), entry->floatForKey("y"),
                        entry->floatForKey("width"), entry->floatForKey("height"));
        const Point offset(entry->floatForKey("offsetX"), entry->floatForKey("offsetY"));
        // The oldest lists store the untrimmed size with a sign; only its
        // magnitude means anything.
        const Size original(std::fabs(entry->floatForKey("originalWidth")),
                            std::fabs(entry->floatForKey("originalHeight")));
        return SpriteFrame::create(texture, rect, false, offset, original);
    }
    return nullptr;
}

// The page's name: the metadata's, or the list's own name with ".png".
std::string textureNameFor(const Dictionary* atlas, const std::string& atlasPath) {
    if (const Dictionary* metadata = atlas->dictionaryForKey("metadata")) {
        const std::string& name = metadata->stringForKey("textureFileName");
        if (!name.empty())
            return name;
    }
    // With no slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    // Only the last extension goes: "ui/cards.plist" gives "cards.png" and "a.b.plist" gives
    // "a.b.png".
    std::string name = atlasPath.substr(atlasPath.find_last_of('/') + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name + ".png";
}

// Puts a frame under a name and takes a reference for it. A name held by another atlas passes to
// the newcomer; sprites that retain the old frame keep it alive. The old reference goes before the
// new one is taken, so the caller must see to it that the frame survives that.
void registerFrame(const std::string& name, SpriteFrame* frame, const std::string& atlas) {
    auto found = state->frames.find(name);
    if (found != state->frames.end()) {
        // Reloading an atlas keeps the frames it still has (sprites show them).
        if (!atlas.empty() && found->second.atlas == atlas)
            return;
        found->second.frame->release();
        state->frames.erase(found);
    }
    frame->retain();
    // An aliased frame is registered several times and keeps the name it got first.
    if (frame->getName().empty())
        frame->setName(name);
    state->frames[name] = Entry{frame, atlas};
    // The real frame has come; sprites made from the stand-in keep theirs.
    auto standIn = state->placeholders.find(name);
    if (standIn != state->placeholders.end()) {
        standIn->second->release();
        state->placeholders.erase(standIn);
    }
}

// The atlas lost a frame: loading it again brings the frame back.
void forgetAtlasOf(const Entry& entry) {
    // Removes only the atlas's loaded mark. Its other frames stay, and on the next load
    // registerFrame leaves them as they are and fills in the missing one. Frames added singly have
    // no atlas to forget.
    if (!entry.atlas.empty())
        state->loadedAtlases.erase(entry.atlas);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!instance) {
        instance = new SpriteFrameCache();
        state = std::make_unique<State>();
    }
    return instance;
}

void SpriteFrameCache::destroyInstance() {
    if (!instance)
        return;
    // The maps do not own what they point to, so the references have to be given back before the
    // state goes.
    for (auto& entry : state->frames)
        entry.second.frame->release();
    for (auto& entry : state->placeholders)
        entry.second->release();
    state.reset();
    delete instance;
    instance = nullptr;
}

Size SpriteFrameCache::placeholderSizeForFrame(const std::string& name) {
    // Compares the first five characters only: "card_7" gives 55 by 83, while "card" is too short
    // to match and gives 40 by 40.
    return name.compare(0, 5, "card_") == 0 ? Size(55, 83) : Size(40, 40);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (!ORV_CHECK(!plist.empty(), "loading an atlas without a name"))
        return;
    // The full path is the atlas's identity, so two spellings that resolve to the same path load
    // it once.
    const std::string atlasPath = FileUtils::getInstance()->fullPathForFilename(plist);
    if (state->loadedAtlases.count(atlasPath))
        return;
    const Dictionary* atlas = PropertyList::dictionaryWithContentsOfFile(atlasPath);
    const Dictionary* frames = atlas->dictionaryForKey("frames");
    if (!frames) {
        ORV_LOG_WARNING("atlas %s has no frames; nothing loaded", plist.c_str());
        // The atlas is not marked as loaded, so a later call tries the file again.
        return;
    }
    // The texture is looked for beside the list, not in the search folders, unless its name is
    // absolute or the list's path has no folder.
    const std::string texturePath = FileUtils::getInstance()->fullPathFromRelativeFile(
        textureNameFor(atlas, atlasPath), atlasPath);
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    for (const std::string& name : frames->allKeys()) {
        const Dictionary* entry = frames->dictionaryForKey(name);
        SpriteFrame* frame = entry ? frameFromEntry(entry, texture) : nullptr;
        if (!frame) {
            ORV_LOG_WARNING("atlas %s: frame %s is not readable", plist.c_str(), name.c_str());
            // One bad entry costs only that frame. The atlas still counts as loaded afterwards, so
            // calling again does not retry the entry.
            continue;
        }
        registerFrame(name, frame, atlasPath);
        if (const Array* aliases = entry->arrayForKey("aliases")) {
            for (const Ref* alias : *aliases) {
                if (auto* text = dynamic_cast<const String*>(alias)) {
                    // The alias shares the frame object and takes a reference of its own.
                    registerFrame(text->getString(), frame, atlasPath);
                }
            }
        }
    }
    state->loadedAtlases.insert(atlasPath);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!ORV_CHECK(frame != nullptr && !name.empty(), "adding a frame needs a frame and a name"))
        return;
    frame->retain();  // the frame may be the one it replaces
    auto found = state->frames.find(name);
    if (found != state->frames.end()) {
        // Done here because registerFrame does not clear the mark. Loading that atlas again then
        // puts its own frame back in place of this one. The entry has to be read before the erase
        // below.
        forgetAtlasOf(found->second);
        found->second.frame->release();
        state->frames.erase(found);
    }
    registerFrame(name, frame, "");
    // Gives back the temporary reference from the top; the one taken by registerFrame remains.
    frame->release();
}

// Looks among the real frames, then the placeholders, and otherwise makes a new placeholder, so
// repeated requests for an unknown name return the same frame. The result is borrowed: the caller
// must retain it to keep it past its removal from the cache.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) {
    auto found = state->frames.find(name);
    if (found != state->frames.end())
        return found->second.frame;
    auto standIn = state->placeholders.find(name);
    if (standIn != state->placeholders.end())
        return standIn->second;
    if (!ORV_CHECK(!name.empty(), "asking for a sprite frame without a name"))
        return nullptr;

    const Size size = placeholderSizeForFrame(name);
    Texture2D* texture = Texture2D::create(name, size);
    texture->setPlaceholder(true);
    SpriteFrame* frame = SpriteFrame::create(texture, Rect(Point(), size));
    frame->setName(name);
    frame->setPlaceholder(true);
    // The map stores a bare pointer and the new frame is autoreleased, so without this reference
    // it would die with its pool.
    frame->retain();
    state->placeholders.emplace(name, frame);
    ORV_LOG_DEBUG("no loaded atlas holds the frame %s; a placeholder stands in", name.c_str());
    return frame;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    const std::string atlasPath = FileUtils::getInstance()->fullPathForFilename(plist);
    for (auto it = state->frames.begin(); it != state->frames.end();) {
        // Goes by who holds the name now: a name that was since taken over by another atlas or by
        // addSpriteFrame stays. The path must resolve as it did on loading, so changed search
        // paths can make the atlas go unrecognized.
        if (it->second.atlas == atlasPath) {
            it->second.frame->release();
            it = state->frames.erase(it);
        } else {
            ++it;
        }
    }
    state->loadedAtlases.erase(atlasPath);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto found = state->frames.find(name);
    if (found != state->frames.end()) {
        forgetAtlasOf(found->second);
        found->second.frame->release();
        state->frames.erase(found);
    }
    auto standIn = state->placeholders.find(name);
    if (standIn != state->placeholders.end()) {
        standIn->second->release();
        state->placeholders.erase(standIn);
    }
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // An aliased frame is held once per name; it is unused when the cache's
    // references are all it has.
    std::map<const SpriteFrame*, unsigned int> cacheReferences;
    // Counted before anything is released, since the releases below lower the frames' own counts
    // but not these.
    for (const auto& entry : state->frames)
        ++cacheReferences[entry.second.frame];
    for (auto it = state->frames.begin(); it != state->frames.end();) {
        SpriteFrame* frame = it->second.frame;
        // A frame under two names that nobody else uses has count 2 against 2, then 1 against 2
        // after the first release, so both names go; a test for equality would keep the second.
        // With one sprite holding it the count is 3 and both names stay.
        if (frame->getReferenceCount() <= cacheReferences[frame]) {
            forgetAtlasOf(it->second);
            frame->release();
            it = state->frames.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = state->placeholders.begin(); it != state->placeholders.end();) {
        // A placeholder has a single name, so a count of 1 means that only the cache holds it.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = state->placeholders.erase(it);
        } else {
            ++it;
        }
    }
}

bool SpriteFrameCache::isLoaded(const std::string& plist) const {
    return state->loadedAtlases.count(FileUtils::getInstance()->fullPathForFilename(plist)) > 0;
}

// Counts names, not frame objects: each alias adds one, and placeholders are left out.
std::size_t SpriteFrameCache::frameCount() const {
    return state->frames.size();
}

}  // namespace orv
