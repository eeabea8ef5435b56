/*
 * Cancels an unpack halfway over an existing file and then lets the same unpacker finish,
 * comparing the folder after each run. The old bytes must survive the first run, and no extra name
 * may appear in either.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "NetworkManager/ArchiveUnpacker.h"
#include "UpdaterTestSupport.h"

using namespace updater_test;

TEST(ArchiveUnpacker, AnInterruptedUnpackLeavesNoHalfWrittenFileUnderItsName) {
    TemporaryFolder folder;
    const std::string destination = folder.path() + "dest/";
    std::filesystem::create_directories(destination);
    writeFile(destination + "big.bin", "old");
    const std::string data = randomBytes(200 * 1024, 3);
    const std::string archive = folder.path() + "a.zip";
    buildZip(archive, {{"big.bin", data}});

    ArchiveUnpacker unpacker(destination);
    // Questions one to five answer no and the sixth answers yes, so the counter decides where the
    // run stops.
    int asked = 0;
    // Stops after a few pieces of the file have been written.
    unpacker.setShouldStop([&asked] { return ++asked > 5; });
    EXPECT_EQ(unpacker.unpack(archive), ArchiveUnpacker::Result::Cancelled);
    EXPECT_EQ(readFile(destination + "big.bin"), "old");
    EXPECT_EQ(listTree(destination), (std::vector<std::string>{"big.bin"}));

    unpacker.setShouldStop(nullptr);
    EXPECT_EQ(unpacker.unpack(archive), ArchiveUnpacker::Result::Done);
    EXPECT_EQ(readFile(destination + "big.bin"), data);
    EXPECT_EQ(listTree(destination), (std::vector<std::string>{"big.bin"}));
}
