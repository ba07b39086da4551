/*
 * Checks sharing on a desktop: Share copies a file into the Shared folder under the data folder
 * and raises onShared, and OpenFolder and CopyPath then work from that report. The fixture gathers
 * the reports in shared, so an empty list means nobody was told. A failure comes back as a
 * FileResult that tests false.
 */
#include "platform/sdk/DesktopShareSheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/HeadlessRig.h"
#include "tests/ReadFile.h"

using namespace Vorn::Platform;
namespace fs = std::filesystem;

namespace {

class DesktopSharing : public ::testing::Test {
protected:
    DesktopSharing() {
        // Another kind of default sheet leaves this null. A constructor cannot use ASSERT, so each
        // test asserts the pointer before using it.
        sheet = dynamic_cast<DesktopShareSheet*>(ShareSheet::defaultInstance());
        if (sheet)
            sheet->onShared.Add(
                [this](const DesktopShareSheet::Shared& s) { shared.push_back(s); });
    }

    HeadlessRig rig;
    DesktopShareSheet* sheet = nullptr;
    std::vector<DesktopShareSheet::Shared> shared;
};

TEST_F(DesktopSharing, PutsTheFileInTheSharedFolderAndTellsThePanel) {
    ASSERT_NE(sheet, nullptr) << "the default sheet of a desktop";
    // The stream below is a temporary that closes at the end of its statement, so the text is on
    // disk before Share copies it.
    const fs::path source = rig.dataFolder() / "1_levels.json";
    { std::ofstream(source) << "levels"; }

    ASSERT_TRUE(ShareSheet::defaultInstance()->Share({"Share Levels", source.string()}));
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].title, "Share Levels");
    EXPECT_EQ(shared[0].folder, rig.dataFolder() / "Shared");
    EXPECT_EQ(shared[0].file, rig.dataFolder() / "Shared" / "1_levels.json");
    EXPECT_EQ(Vorn::Testing::ReadFile(shared[0].file), "levels");
    EXPECT_TRUE(fs::exists(source)) << "the shared file itself stays";

    // The panel's two offers.
    EXPECT_TRUE(DesktopShareSheet::OpenFolder(shared[0]));
    EXPECT_EQ(rig.backend().openedUrls(),
              (std::vector<std::string>{DesktopShareSheet::FileUrl(rig.dataFolder() / "Shared")}));
    EXPECT_TRUE(DesktopShareSheet::CopyPath(shared[0]));
    EXPECT_EQ(rig.backend().clipboard(), (std::vector<std::string>{shared[0].file.string()}));
}

TEST_F(DesktopSharing, AMissingFileOrAFolderItCannotWriteOpensNothing) {
    ASSERT_NE(sheet, nullptr);
    const std::string missing = (rig.dataFolder() / "gone.png").string();
    FileResult result = sheet->Share({"Share Screenshot", missing});
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find(missing), std::string::npos) << result.error;
    EXPECT_FALSE(sheet->Share({"Share Screenshot", ""}));

    // The source is good this time, but a plain file named Shared takes the folder's place, so the
    // copy has nowhere to go.
    const fs::path source = rig.dataFolder() / "1_levels.json";
    { std::ofstream(source) << "levels"; }
    { std::ofstream(rig.dataFolder() / "Shared") << "a file where the folder goes"; }
    EXPECT_FALSE(sheet->Share({"Share Levels", source.string()}));
    EXPECT_TRUE(shared.empty());
}

TEST(DesktopShareSheetUrl, EncodesEveryByteAFileManagerCouldMisread) {
    struct Case {
        const char* path;
        const char* url;
    };
    // Slashes stay, while space, #, ? and % become %20, %23, %3F and %25. The third path also
    // loses its "x/.." and has each UTF-8 byte encoded by itself, so C3 A9 gives %C3%A9.
    const std::vector<Case> cases = {
        {"/home/ann/Shared", "file:///home/ann/Shared"},
        {"/home/ann/My Levels/a#1?.json", "file:///home/ann/My%20Levels/a%231%3F.json"},
        {"/tmp/x/../\xc3\xa9t\xc3\xa9", "file:///tmp/%C3%A9t%C3%A9"},
        {"/a/b%c", "file:///a/b%25c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopShareSheet::FileUrl(c.path), c.url);
}

}  // namespace
