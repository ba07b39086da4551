// Brings level files into the editor: every file dropped onto the window (checked each
// frame) and every file queued by the command line (`twinslide --import FILE`, taken on the
// first frame) is imported with LevelImport, which adds its levels after the store's own and
// saves the list. The editor then opens on the first level added. A file that cannot be
// imported changes nothing stored and its reason shows in the notice panel, naming the file
// and the place.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Vorn {
class LevelManagerDatas;
}

namespace Vorn::App {

class EditorSession;
class NoticePanel;

class LevelDrop : public Platform::Component {
public:
    Platform::Ref<LevelManagerDatas> levels;
    Platform::Ref<EditorSession> session;
    Platform::Ref<NoticePanel> notice;
    // Files to import on the next frame.
    std::vector<std::string> queued;

    // Imports `path`; true when levels were added.
    bool Import(const std::string& path);

protected:
    void Update() override;
};

}  // namespace Vorn::App
