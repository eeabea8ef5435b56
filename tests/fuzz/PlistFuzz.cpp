// Property lists from outside (the resource archives' lists, the settings
// file): parsed, and what was read written back out and read again.

#include <cstdlib>

#include "FuzzSupport.h"
#include "orv/base/Array.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Dictionary.h"
#include "orv/services/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    orv::Ref* object = orv::PropertyList::parse(fuzz::textOf(data, size));
    const std::string path = fuzz::scratchFolder() + "reread.plist";
    if (auto* dict = dynamic_cast<orv::Dictionary*>(object)) {
        if (orv::PropertyList::writeToFile(dict, path) &&
            orv::PropertyList::dictionaryWithContentsOfFile(path)->count() != dict->count())
            std::abort();
    } else if (auto* array = dynamic_cast<orv::Array*>(object)) {
        if (orv::PropertyList::writeToFile(array, path) &&
            orv::PropertyList::arrayWithContentsOfFile(path)->count() != array->count())
            std::abort();
    }
    orv::AutoreleasePool::getInstance()->clear();
    return 0;
}
