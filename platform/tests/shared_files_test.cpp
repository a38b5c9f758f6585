// What the record files and the files written beside promise on every system: the same cases
// run on POSIX and, cross-built, under Windows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/directory.h"
#include "platform/output_policy.h"
#include "platform/record_file.h"
#include "testing/files.h"

namespace fs = std::filesystem;

namespace osv {
namespace {

// A run holding the file lets readers in, any number at once; while it rewrites the contents
// none gets in, and once it is done they do again. The run's own lock is another matter.
TEST(RecordFileLock, ReadersShareTheLockAndKeepOutOnlyWhileARunRewrites) {
    testing::TemporaryDirectory home;
    Directory directory(home.path());
    RecordFile run(directory, "video2.pro", 4), reader(directory, "VIDEO2.PRO", 4), another(directory, "video2.pro", 4);
    ASSERT_TRUE(run.tryLock());
    EXPECT_TRUE(reader.tryLockForReading());
    EXPECT_TRUE(another.tryLockForReading());
    reader.close();
    another.close();
    run.lockForRewriting();
    RecordFile late(directory, "video2.pro", 4);
    EXPECT_FALSE(late.tryLockForReading());
    EXPECT_FALSE(late.tryLock());  // and the run still has the file
    run.unlockAfterRewriting();
    EXPECT_TRUE(late.tryLockForReading());
}

// A file written in pieces: whole under its name once committed, nothing left when it is not.
TEST(OutputPolicy, AFileWrittenInPiecesAppearsOnlyWhenCommitted) {
    testing::TemporaryDirectory home;
    const fs::path table = home.path() / "tabella.csv";
    std::ofstream(table) << "old";
    {
        BesideOutput output(table);
        output.write("first ");
        output.write("second");
        EXPECT_EQ(testing::readBytes(table), "old");
        // not committed: dropped
    }
    EXPECT_EQ(testing::readBytes(table), "old");
    for (const auto& entry : fs::directory_iterator(home.path())) EXPECT_EQ(entry.path(), table);
    BesideOutput output(table);
    output.write("first ");
    output.write("second");
    output.commit();
    EXPECT_EQ(testing::readBytes(table), "first second");
    for (const auto& entry : fs::directory_iterator(home.path())) EXPECT_EQ(entry.path(), table);
}

}  // namespace
}  // namespace osv
