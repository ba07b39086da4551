/*
 * Checks a share request before passing it to the concrete sheet's Open, and keeps one default
 * sheet per context. Both defaultInstance overloads use the same slot, so a sheet put there before
 * first use keeps the desktop one from being made.
 */
#include "platform/sdk/ShareSheet.h"

#include <optional>
#include <system_error>

#include "platform/core/Context.h"
#include "platform/sdk/DesktopShareSheet.h"

namespace Vorn::Platform {

namespace {
struct DefaultSheet {
    std::unique_ptr<ShareSheet> sheet;
};
}  // namespace

ShareSheet* ShareSheet::defaultInstance() {
    Context* context = Context::current();
    if (!context)
        return nullptr;
    auto& slot = context->Static<DefaultSheet>();
    if (!slot.sheet) {
        std::optional<Files> files;
        if (context->files)
            files = *context->files;
        slot.sheet = std::make_unique<DesktopShareSheet>(std::move(files));
    }
    return slot.sheet.get();
}

// The sheet replaced is destroyed, so pointers to it go stale.
void ShareSheet::defaultInstance(std::unique_ptr<ShareSheet> sheet) {
    if (Context* context = Context::current())
        context->Static<DefaultSheet>().sheet = std::move(sheet);
}

FileResult ShareSheet::Share(const ShareRequest& request) {
    if (request.filePath.empty())
        return FileResult::Fail("nothing to share: no file given");
    std::error_code ec;
    // A directory fails here too, and a path that cannot be examined gives false instead of an
    // exception.
    if (!std::filesystem::is_regular_file(request.filePath, ec))
        return FileResult::Fail("nothing to share: '" + request.filePath + "' is not a file");
    return Open(request);
}

}  // namespace Vorn::Platform
