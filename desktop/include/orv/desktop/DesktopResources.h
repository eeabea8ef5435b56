#pragma once

#include <string>

namespace orv {

// Where the desktop build finds its files: in an installed copy under
// <prefix>/share/orvane/ (Resources/, art/), else in the build and source
// trees. Each answer can be overridden by an environment variable, for tests:
//   ORV_FONT_FILE      the font of system-font labels (one with Chinese)
//   ORV_ART_DIR        the placeholder art the build drew
//   ORV_RESOURCES_DIR  the game's own shipped files (data, real art)
std::string labelFontPath();
std::string placeholderArtDir();
std::string resourcesDir();

// Puts the game's resources and then the placeholder art behind the search
// paths already set, so that a real picture of the same name wins over its
// placeholder.
void addDesktopSearchPaths();

}  // namespace orv
