/*
 * Overrides only the opening step, so ShareSheet::Share still checks the file first.
 */
#include "platform/sdk/RecordingShareSheet.h"

namespace Vorn::Platform {

FileResult RecordingShareSheet::Open(const ShareRequest& request) {
    if (!refusal.empty())
        return FileResult::Fail(refusal);
    requests.push_back(request);
    return {};
}

}  // namespace Vorn::Platform
