// Hands files to the share sheet: the level list the editor shares, written to a new JSON
// file, and a screenshot of the screen. Every share writes a new file into the data folder,
// named "<file time>_<name part>" (the file time: 100-nanosecond steps since 1601-01-01 UTC,
// as a plain decimal number), and opens the sheet with that one file and a title. Old files
// are kept.
//
// A share that cannot give the sheet a complete file opens no sheet: a level file that could
// not be written, a capture that failed or was not written within its second, a sheet that
// refused. Each says why, in the log and through `onShareFailed`, for the screen to show.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/storage/Files.h"

class NativeShareManager : public Vorn::Platform::Component {
public:
    std::string LevelsName = "levels.json";
    std::string ScreenshotName = "screenshot.png";

    // The reason a share ended before the sheet opened.
    Vorn::Platform::Event<const std::string&> onShareFailed;

    // Writes `jsonData` (the level-list text, bytes unchanged) to a new level file and shares
    // it. An empty text makes an empty file, shared all the same.
    Vorn::Platform::FileResult ShareLevels(const std::string& jsonData);
    // Captures the screen at the end of this frame and shares the picture a second later.
    void ShareScreenShot();
    // The capture routine: calls `callback` with the picture's full path once it is written.
    // Stops, sharing nothing, when this component's object is deactivated or destroyed.
    Vorn::Platform::Routine ShareScreenshot(std::function<void(const std::string& path)> callback);

    static std::uint64_t FileTime(std::chrono::system_clock::time_point time);
    // "<file time of now>_<namePart>".
    static std::string TimeStampedName(std::string_view namePart);

private:
    Vorn::Platform::FileResult Share(const char* title, const std::string& path);
    Vorn::Platform::FileResult Fail(const std::string& reason);
};
