// A share sheet for tests: keeps every request that would have opened the sheet, in order,
// and can be told to refuse.
#pragma once

#include <string>
#include <vector>

#include "platform/sdk/ShareSheet.h"

namespace Vorn::Platform {

class RecordingShareSheet : public ShareSheet {
public:
    std::vector<ShareRequest> requests;
    // Set: every later share fails with this message and is not recorded.
    std::string refusal;

protected:
    FileResult Open(const ShareRequest& request) override;
};

}  // namespace Vorn::Platform
