// Reading a particle file by name, apart from the system so that it depends
// on the file services only where a file has to be found.
#include <string>

#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"
#include "orv/scene/ParticleSystem.h"
#include "orv/services/FileUtils.h"
#include "orv/services/PropertyList.h"

namespace orv {

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(plistFile);
    Dictionary* dictionary = nullptr;
    if (files->isFileExist(path))
        dictionary = PropertyList::dictionaryWithContentsOfFile(path);
    if (!dictionary || dictionary->count() == 0) {
        ORV_LOG_WARNING("particle file %s is missing or unreadable; showing the default effect",
                        plistFile.c_str());
        dictionary = nullptr;
    }
    ParticleSystem* system = createWithDictionary(dictionary);
    if (!system)
        return nullptr;
    system->sourceFile_ = plistFile;
    if (dictionary && !system->textureFile_.empty())
        system->textureFile_ = files->fullPathFromRelativeFile(system->textureFile_, path);
    return system;
}

}  // namespace orv
