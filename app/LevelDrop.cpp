/*
 * Gathers the queued paths and this frame's drops into one list, queued files first, and imports
 * them one by one. A failure goes to the notice panel and a success to the editor session; either
 * way the loop goes on to the next file.
 */
#include "app/LevelDrop.h"

#include <fmt/format.h>

#include "app/EditorSession.h"
#include "app/NoticePanel.h"
#include "editor/LevelImport.h"
#include "levels/LevelManagerDatas.h"
#include "platform/input/Input.h"

namespace Vorn::App {

void LevelDrop::Update() {
    std::vector<std::string> files = std::move(queued);
    // Emptied before the imports run, so each queued file is tried once.
    queued.clear();
    const auto& dropped = Platform::Input::current().droppedFiles();
    files.insert(files.end(), dropped.begin(), dropped.end());
    for (const std::string& file : files)
        Import(file);
}

bool LevelDrop::Import(const std::string& path) {
    if (!levels)
        return false;
    const LevelImportResult result = LevelImport::ImportLevels(*levels, path);
    if (!result) {
        if (notice)
            notice->ShowMessage("Not imported", result.error);
        return false;
    }
    // The next-level control and the last-level event follow the longer list.
    levels->maxLevel = levels->GetCountLevels();
    // Level ids count from 0: a first id of 24 is reported as level 25.
    if (session) {
        session->OpenLevel(result.firstLevelID);
        session->Report(fmt::format("{} {} imported, from level {}", result.count,
                                    result.count == 1 ? "level" : "levels",
                                    result.firstLevelID + 1));
    }
    return true;
}

}  // namespace Vorn::App
