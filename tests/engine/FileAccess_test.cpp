/*
 * Checks how file names turn into paths and how files are read back, using real files in a
 * temporary folder. The file access object is shared by the whole process, so the tests point its
 * package root or writable folder at the temporary folder and put the old value back afterwards.
 * Relative names are looked up under the package root and absolute paths are used as they are.
 */
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "common/TempFolder.h"
#include "engine/FileAccess.h"

using engine::FileAccess;

namespace {
class FileAccessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedRoot = files.packageRoot();
        // Given without a trailing slash; the first test expects the slash to be added. The two
        // folders below are made parent first, because mkdir creates a single level.
        files.setPackageRoot(package.path() + "pkg");
        ::mkdir((package.path() + "pkg").c_str(), 0755);
        ::mkdir((package.path() + "pkg/lan").c_str(), 0755);
    }
    void TearDown() override { files.setPackageRoot(savedRoot); }

    FileAccess& files = FileAccess::shared();
    TempFolder package;
    std::string savedRoot;
};
} // namespace

TEST_F(FileAccessTest, FullPathResolvesPackageNamesAndPassesAbsolutePaths)
{
    const std::string root = package.path() + "pkg/";
    EXPECT_EQ(root, files.packageRoot());
    const struct
    {
        std::string in, out;
    } cases[] = {
        { "lan/pic/chn/pic1.png", root + "lan/pic/chn/pic1.png" },
        { "/data/abs.txt", "/data/abs.txt" },
        { "", "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.out, files.fullPath(c.in)) << c.in;
    }
    // With no root set, a relative name comes back unchanged, without a leading slash.
    files.setPackageRoot("");
    EXPECT_EQ("ui/a.json", files.fullPath("ui/a.json"));
}

TEST_F(FileAccessTest, WritableFolderEndsWithSlashAndIsCreated)
{
    const std::string saved = files.writableFolder();
    // Neither "w" nor "deep" exists yet, so this call has to create both levels.
    ASSERT_TRUE(files.setWritableFolder(package.path() + "w/deep"));
    EXPECT_EQ(package.path() + "w/deep/", files.writableFolder());
    struct stat st {};
    EXPECT_EQ(0, ::stat(files.writableFolder().c_str(), &st));
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    files.setWritableFolder(saved);
}

TEST_F(FileAccessTest, ExistsAndReadAllByPackageOrAbsolutePath)
{
    // A ".png" configuration file is text and must come back byte for byte, NUL included.
    const std::string bytes("<tavrill>\x00\xFF\xD8</tavrill>", 22);
    // The length 22 is given by hand (9 + 3 + 10), since a string built from the bare literal
    // would stop at the NUL.
    ASSERT_TRUE(TempFolder::write(package.path() + "pkg/lan/pic1.png", bytes));
    const struct
    {
        const char* name;
        std::string path;
        bool exists;
        std::string content;
    } cases[] = {
        { "package path", "lan/pic1.png", true, bytes },
        { "absolute path", package.path() + "pkg/lan/pic1.png", true, bytes },
        { "missing", "lan/none.png", false, "" },
        { "a folder is no file", "lan", false, "" },
        { "empty name", "", false, "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.exists, files.exists(c.path)) << c.name;
        // Filled beforehand so that a failed read is seen to clear the vector, not just leave it
        // untouched.
        std::vector<unsigned char> out { 1, 2, 3 };
        EXPECT_EQ(c.exists, files.readAll(c.path, out)) << c.name;
        EXPECT_EQ(c.content, std::string(out.begin(), out.end())) << c.name;
        // This overload has no success flag: a missing file and an empty one both give an empty
        // vector.
        std::vector<unsigned char> plain = files.readAll(c.path);
        EXPECT_EQ(c.content, std::string(plain.begin(), plain.end())) << c.name;
    }
    ASSERT_TRUE(TempFolder::write(package.path() + "pkg/empty.txt", ""));
    std::vector<unsigned char> out;
    EXPECT_TRUE(files.readAll("empty.txt", out)) << "an empty file is there, just empty";
    EXPECT_TRUE(out.empty());
}
