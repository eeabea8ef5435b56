/*
 * Locates the label font, the art and the resources, letting an environment variable override each
 * default path, and registers the two folders as search paths.
 */
#include "orv/desktop/DesktopResources.h"

#include <cstdlib>

#include "orv/services/AppFolders.h"
#include "orv/services/FileUtils.h"

namespace orv {

namespace {

// An empty variable counts as unset. The result is a copy, so a caller's temporary behind c_str()
// need only last until the call returns.
std::string fromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : std::string(fallback);
}

}  // namespace

std::string labelFontPath() {
    return fromEnvironment("ORV_FONT_FILE", ORV_CJK_FONT_PATH);
}

std::string placeholderArtDir() {
    return fromEnvironment("ORV_ART_DIR", installedOrBuildPath("art", ORV_DEFAULT_ART_DIR).c_str());
}

std::string resourcesDir() {
    return fromEnvironment("ORV_RESOURCES_DIR",
                           installedOrBuildPath("Resources", ORV_DEFAULT_RESOURCES_DIR).c_str());
}

void addDesktopSearchPaths() {
    FileUtils* files = FileUtils::getInstance();
    files->addSearchPath(resourcesDir());
    files->addSearchPath(placeholderArtDir());
}

}  // namespace orv
