// JSON text from outside (server replies, cached files) into the engine's
// containers, and the written form of what was read back in again.

#include <cstdlib>

#include "FuzzSupport.h"
#include "NetworkManager/ZJson.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    JsonObject_Type kind = JsonObject_None;
    orv::Ref* object = ZJson::getObjectFromJsonStr(fuzz::textOf(data, size), kind);
    if (kind == JsonObject_Dictionary) {
        // What the game writes from a dictionary it read must read back as one.
        auto* dict = static_cast<orv::Dictionary*>(object);
        const std::string written = ZJson::dictionaryConvertToJsonStr(dict);
        JsonObject_Type again = JsonObject_None;
        orv::Ref* reread = ZJson::getObjectFromJsonStr(written, again);
        if (dict->count() > 0 && (again != JsonObject_Dictionary || !reread))
            std::abort();
    }
    orv::AutoreleasePool::getInstance()->clear();
    return 0;
}
