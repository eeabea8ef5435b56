// Reading a bitmap font by name, apart from the label so that it depends on
// the file services only where a font file has to be found.
#include <memory>
#include <string>
#include <vector>

#include "orv/base/Log.h"
#include "orv/scene/BitmapFontConfiguration.h"
#include "orv/scene/LabelBMFont.h"
#include "orv/services/FileUtils.h"

namespace orv {

namespace {

std::shared_ptr<const BitmapFontConfiguration> readFont(const std::string& fntFile) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(fntFile);
    std::string text;
    auto font = std::make_shared<BitmapFontConfiguration>();
    if (!files->getContents(path, &text) || !BitmapFontConfiguration::parse(text, font.get())) {
        ORV_LOG_WARNING("bitmap font %s is missing or unreadable; estimating its size",
                        fntFile.c_str());
        return nullptr;
    }
    std::vector<std::string> pages;
    for (const std::string& page : font->getPages())
        pages.push_back(page.empty() ? page : files->fullPathFromRelativeFile(page, path));
    font->setPages(std::move(pages));
    return font;
}

}  // namespace

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile) {
    return createWithConfiguration(text, fntFile, fntFile.empty() ? nullptr : readFont(fntFile));
}

}  // namespace orv
