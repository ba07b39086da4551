// The share sheet of a desktop, which has none: the shared file is copied into the "Shared"
// folder of the data folder, and `onShared` tells the game, which shows a panel offering to
// open that folder in the file manager (OpenFolder) and to put the file's path on the
// clipboard (CopyPath). A file that cannot be copied there is not announced.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Event.h"
#include "platform/sdk/ShareSheet.h"
#include "platform/storage/Files.h"

namespace Vorn::Platform {

class DesktopShareSheet : public ShareSheet {
public:
    static constexpr const char* folderName = "Shared";

    // What one share put where.
    struct Shared {
        std::string title;
        std::filesystem::path folder;  // the "Shared" folder, a full path
        std::filesystem::path file;    // the copy in it, a full path
    };

    // Without files (no data folder) every share fails.
    explicit DesktopShareSheet(std::optional<Files> files);

    Event<const Shared&> onShared;

    // Hands the folder to the system's file manager as a file:// address; false when nothing
    // could open it (or no engine runs).
    static bool OpenFolder(const Shared& shared);
    // Puts the copy's full path on the clipboard; false when that did not work.
    static bool CopyPath(const Shared& shared);
    // The file:// address of an absolute path, every byte outside A-Z a-z 0-9 - . _ ~ /
    // percent-encoded, so that spaces, '#' or '?' in a folder name reach the file manager.
    static std::string FileUrl(const std::filesystem::path& path);

protected:
    FileResult Open(const ShareRequest& request) override;

private:
    std::optional<Files> files_;
};

}  // namespace Vorn::Platform
