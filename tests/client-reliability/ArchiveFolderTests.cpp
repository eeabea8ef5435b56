// Folders the resource archive makes: owner-writable only, whatever the
// umask allows beyond that.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "NetworkManager/ArchiveUnpacker.h"
#include "updater/UpdaterTestSupport.h"

using namespace updater_test;

// Under a umask of 0 a folder made with mode 0777 would stay writable for everyone; expecting 0755
// there shows that the unpacker itself limits the mode. A umask of 077 still takes its share: 0755
// without 077 is 0700.
TEST(ArchiveUnpacker, FoldersAreMadeOwnerWritableOnlyUnderTheUmask) {
    TemporaryFolder folder;
    const std::string destination = folder.path() + "dest/";
    std::filesystem::create_directories(destination);
    const std::string archive = folder.path() + "a.zip";
    buildZip(archive, {{"maps/", ""}, {"maps/level1/", ""}, {"maps/level1/card.png", "png"}});
    namespace fs = std::filesystem;
    struct Case {
        mode_t umask;
        fs::perms folder;
    } cases[] = {{0, fs::perms(0755)}, {022, fs::perms(0755)}, {077, fs::perms(0700)}};
    for (const Case& c : cases) {
        // Folders left from the case before would keep their old mode, so each case has to make
        // them anew.
        fs::remove_all(destination + "maps");
        // The umask belongs to the whole process; it is put back before the ASSERT, which can
        // leave the test.
        mode_t before = ::umask(c.umask);
        ArchiveUnpacker::Result result = ArchiveUnpacker(destination).unpack(archive);
        ::umask(before);
        ASSERT_EQ(result, ArchiveUnpacker::Result::Done) << c.umask;
        for (const char* made : {"maps", "maps/level1"})
            EXPECT_EQ(fs::status(destination + made).permissions() & fs::perms::all, c.folder)
                << made << " under umask " << c.umask;
    }
}
