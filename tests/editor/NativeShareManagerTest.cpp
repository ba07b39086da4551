/*
 * Shares level lists and screenshots through a headless rig and checks the file written, the
 * request handed to the share sheet and the reason given on failure. The fixture installs a
 * recording sheet as the default instance, so requests pile up in a list instead of reaching a
 * real platform. Tests then act on the manager, step the rig's time where a screenshot is
 * involved, and read back the requests, the files on disk and the collected failure reasons.
 */
#include "editor/NativeShareManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/HeadlessRig.h"
#include "platform/sdk/RecordingShareSheet.h"
#include "platform/storage/Files.h"
#include "tests/ReadFile.h"

namespace {

namespace fs = std::filesystem;
using Vorn::Platform::HeadlessRig;
using Vorn::Platform::RecordingShareSheet;
using Vorn::Testing::ReadFile;

class Sharing : public ::testing::Test {
protected:
    Sharing() {
        auto recording = std::make_unique<RecordingShareSheet>();
        // Taken before the move, since the moved-from unique_ptr is null; the raw pointer stays
        // good only while this sheet remains the default instance.
        sheet = recording.get();
        Vorn::Platform::ShareSheet::defaultInstance(std::move(recording));
        share = &rig.scene().CreateObjectWith<NativeShareManager>("Share");
        share->onShareFailed.Add([this](const std::string& reason) { failures.push_back(reason); });
    }

    // The shared file's name, checked to be "<digits>_<namePart>" in the data folder.
    std::string SharedName(size_t request, const std::string& namePart) {
        // at() throws when the request was not made, so a missing share fails the test instead of
        // reading past the end.
        const fs::path path = sheet->requests.at(request).filePath;
        EXPECT_EQ(path.parent_path(), rig.dataFolder());
        const std::string name = path.filename().string();
        const std::string stamp = name.substr(0, name.find('_'));
        // Checked apart from the digits, because find_first_not_of gives npos for an empty string
        // too.
        EXPECT_FALSE(stamp.empty());
        EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos) << name;
        EXPECT_EQ(name.substr(stamp.size()), "_" + namePart);
        return name;
    }

    HeadlessRig rig;
    RecordingShareSheet* sheet = nullptr;
    NativeShareManager* share = nullptr;
    std::vector<std::string> failures;
};

// The Unix epoch is 116'444'736'000'000'000 on this scale and a second adds 10'000'000:
// 1'704'067'200 s give 133'485'408'000'000'000, 15 microseconds add 150, and a day before the
// epoch takes 864'000'000'000 off.
TEST(NativeShareManagerFileTime, CountsTenthsOfMicrosecondsSince1601) {
    using namespace std::chrono;
    struct Case {
        system_clock::time_point time;
        std::uint64_t fileTime;
    };
    const std::vector<Case> cases = {
        {system_clock::time_point{}, 116'444'736'000'000'000},
        {system_clock::time_point{seconds(1'704'067'200)}, 133'485'408'000'000'000},  // 2024
        {system_clock::time_point{seconds(1'704'067'200) + microseconds(15)},
         133'485'408'000'000'150},
        {system_clock::time_point{seconds(-86'400)}, 116'444'736'000'000'000 - 864'000'000'000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NativeShareManager::FileTime(c.time), c.fileTime);
}

TEST_F(Sharing, EachLevelShareWritesANewFileAndOpensTheSheetWithIt) {
    const std::string levels = R"({"Items":[]})";
    EXPECT_TRUE(share->ShareLevels(levels));
    EXPECT_TRUE(share->ShareLevels(levels));
    ASSERT_EQ(sheet->requests.size(), 2u);
    const std::string first = SharedName(0, "levels.json");
    const std::string second = SharedName(1, "levels.json");
    // stoull stops at the underscore, so the stamps alone are compared. Two shares in a row need
    // rising stamps, or the second would overwrite the first file.
    EXPECT_LT(std::stoull(first), std::stoull(second));
    for (const auto& request : sheet->requests) {
        EXPECT_EQ(request.title, "Share Levels");
        EXPECT_EQ(ReadFile(request.filePath), levels);
    }
    EXPECT_EQ(sheet->requests[0].filePath, (rig.dataFolder() / first).string());

    share->LevelsName = "mine.txt";
    EXPECT_TRUE(share->ShareLevels(""));
    SharedName(2, "mine.txt");
    EXPECT_TRUE(fs::exists(sheet->requests[2].filePath));
    EXPECT_EQ(fs::file_size(sheet->requests[2].filePath), 0u) << "an empty text is still shared";
    EXPECT_TRUE(fs::exists(sheet->requests[0].filePath)) << "old files are kept";
    EXPECT_TRUE(failures.empty());
}

TEST_F(Sharing, AFailedWriteOpensNoSheetAndSaysWhy) {
    // The data folder's place is taken by a plain file: nothing can be written under it.
    const fs::path blocked = rig.dataFolder() / "blocked";
    { std::ofstream(blocked) << "x"; }
    // Swapped in after the fixture made the manager, so the write is blocked only if the manager
    // takes its files from the context at the moment of sharing.
    rig.context().files = std::make_unique<Vorn::Platform::Files>(blocked);

    const Vorn::Platform::FileResult result = share->ShareLevels("{}");
    EXPECT_FALSE(result);
    EXPECT_TRUE(sheet->requests.empty());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], result.error);
    EXPECT_NE(result.error.find("blocked"), std::string::npos) << result.error;
    EXPECT_TRUE(rig.log().Contains("NativeShareManager: the levels were not shared"));
}

TEST_F(Sharing, ARefusingSheetIsReportedToo) {
    // The data folder is writable here, so the failure comes from the sheet, and its own words
    // must reach the listener.
    sheet->refusal = "no app takes it";
    EXPECT_FALSE(share->ShareLevels("{}"));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("no app takes it"), std::string::npos);
}

TEST_F(Sharing, AScreenshotIsSharedAboutASecondAfterTheRequest) {
    share->ShareScreenShot();
    rig.Step();
    ASSERT_EQ(rig.backend().captures().size(), 1u) << "captured at the end of the frame";
    // One frame plus 0.9 s is still short of the delay; the further 0.2 s below carries the total
    // past one second.
    rig.StepSeconds(0.9);
    EXPECT_TRUE(sheet->requests.empty());
    rig.StepSeconds(0.2);
    ASSERT_EQ(sheet->requests.size(), 1u);
    EXPECT_EQ(sheet->requests[0].title, "Share Screenshot");
    SharedName(0, "screenshot.png");
    EXPECT_EQ(sheet->requests[0].filePath, rig.backend().captures()[0]);
    EXPECT_EQ(ReadFile(sheet->requests[0].filePath).substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_TRUE(failures.empty());
}

TEST_F(Sharing, AFailedCaptureOrAStoppedRoutineSharesNothing) {
    rig.backend().FailCaptures("the screen is gone");
    share->ShareScreenShot();
    rig.StepSeconds(1.5);
    EXPECT_TRUE(sheet->requests.empty());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("the screen is gone"), std::string::npos);

    rig.backend().FailCaptures("");
    share->ShareScreenShot();
    rig.Step();
    // The step above lets the capture happen; switching the object off during the delay then ends
    // the routine. That counts as a stop, not a failure, so the list keeps the one reason from the
    // first half.
    share->gameObject().SetActive(false);
    rig.StepSeconds(1.5);
    EXPECT_TRUE(sheet->requests.empty());
    EXPECT_EQ(failures.size(), 1u);
}

}  // namespace
