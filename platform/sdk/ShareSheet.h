// The gateway to the system's share sheet: one file handed over with a title, for the player
// to send wherever the system offers (a phone's share sheet; on a desktop, DesktopShareSheet).
// No subject, text, target app or MIME type is given; the system decides from the file.
//
// A share of a file that is not there opens nothing and says why, so a caller never offers
// an empty sheet as if all went well. What the user then does in the sheet is not reported.
//
// The default instance belongs to the installed context: made on first use (a
// DesktopShareSheet over the context's data folder), torn down with the context; tests put a
// RecordingShareSheet in its place. Main thread only; nothing throws.
#pragma once

#include <memory>
#include <string>

#include "platform/storage/Files.h"

namespace Vorn::Platform {

struct ShareRequest {
    std::string title;
    std::string filePath;  // a full path
};

class ShareSheet {
public:
    ShareSheet() = default;
    virtual ~ShareSheet() = default;
    ShareSheet(const ShareSheet&) = delete;
    ShareSheet& operator=(const ShareSheet&) = delete;

    // The installed context's instance, made on first use; nullptr with no context installed.
    static ShareSheet* defaultInstance();
    // Puts `sheet` in place of the installed context's instance. Nothing with no context.
    static void defaultInstance(std::unique_ptr<ShareSheet> sheet);

    // Opens the sheet with the request's file, or fails (opening nothing) when the file is
    // missing or the sheet cannot take it.
    FileResult Share(const ShareRequest& request);

protected:
    // The file is there when this runs.
    virtual FileResult Open(const ShareRequest& request) = 0;
};

}  // namespace Vorn::Platform
