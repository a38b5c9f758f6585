/*
 * Checks InputFile's reads and refusals, and byteCountText's wording. A regular file's size and
 * reads are checked first. A missing path, a folder and a device are each refused with an OsError,
 * whose number and opening detail say which case it was. A file longer than the limit given to
 * readAll is refused.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/input_file.h"
#include "platform/os_error.h"
#include "platform/testing/test_platform.h"

namespace osv {
namespace {

namespace fs = std::filesystem;

TEST(InputFile, OnlyARegularFileIsReadAndOthersAreToldByWhatTheyAre) {
    testing::TemporaryDirectory folder;
    std::ofstream(folder.path() / "file.prn", std::ios::binary) << "0123456789";
    {
        InputFile file(folder.path() / "file.prn");
        EXPECT_EQ(file.size(), 10u);
        char piece[4];
        // readFully and readAll share the file's position: 4 bytes then the 6 left make the size
        // of 10.
        EXPECT_EQ(file.readFully(piece, 4), 4u);
        EXPECT_EQ(std::string(piece, 4), "0123");
        EXPECT_EQ(file.readAll(6), "456789");
    }
    const struct {
        fs::path path;
        int number;
        std::string detail;
    } refused[] = {
        {folder.path() / "missing.prn", errorNumber::fileNotFound, "file non trovato"},
        {folder.path(), errorNumber::pathFileAccessError, "\xC3\xA8 una cartella, non un file"},
        {testing::onWindows ? "NUL" : "/dev/zero", errorNumber::pathFileAccessError, "\xC3\xA8 un dispositivo, non un file"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.path.string());
        try {
            InputFile file(r.path);
            ADD_FAILURE() << "opened";
        } catch (const OsError& error) {
            EXPECT_EQ(error.number(), r.number);
            // Only the start of the detail is compared, so any text after it may vary.
            EXPECT_EQ(error.detail().substr(0, r.detail.size()), r.detail);
        }
    }
    // Longer than the limit: refused by its size before a byte is read.
    InputFile file(folder.path() / "file.prn");
    try {
        // The file holds 10 bytes against a limit of 9, so readAll throws.
        file.readAll(9);
        ADD_FAILURE() << "read";
    } catch (const OsError& error) {
        EXPECT_EQ(error.detail(), "\xC3\xA8 pi\xC3\xB9 lungo di 9 byte, il massimo che si legge: non viene letto");
    }
    EXPECT_EQ(byteCountText(64 * 1024 * 1024), "64 MiB");
    EXPECT_EQ(byteCountText(1234567), "1.234.567 byte");
}

}  // namespace
}  // namespace osv
