/*
 * Appends the levels of one file to the level store. The checks go from path and size to data
 * folder, read, parse and an empty list. Each failure leaves through Refuse, which logs the reason
 * and hands it back, and all of them come before the first write to the store, so there is nothing
 * to undo.
 */
#include "editor/LevelImport.h"

#include <fmt/format.h>

#include <system_error>
#include <vector>

#include "levels/JsonHelper.h"
#include "levels/LevelManagerDatas.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace Vorn {

namespace fs = std::filesystem;

namespace {
LevelImportResult Refuse(std::string error) {
    Platform::Log::Warning("LevelImport: " + error);
    LevelImportResult result;
    result.error = std::move(error);
    return result;
}
}  // namespace

LevelImportResult LevelImport::ImportLevels(LevelManagerDatas& store, const fs::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    const fs::path full = fs::absolute(file, ec);
    if (ec)
        return Refuse(fmt::format("{}: cannot read: {}", name, ec.message()));
    // A size that cannot be had, as for a missing file, is passed over: ec is set, the test is
    // false, and the Read below reports the trouble.
    if (const auto size = fs::file_size(full, ec); !ec && size > maxFileBytes) {
        return Refuse(
            fmt::format("{}: cannot read: {} bytes, too large for a level list", name, size));
    }
    auto* context = Platform::Context::current();
    if (!context || !context->files)
        return Refuse(name + ": cannot read: no data folder");

    std::string bytes;
    if (Platform::FileResult read = context->files->Read(full, bytes); !read)
        return Refuse(name + ": " + read.error);
    std::vector<TileLevelData> levels;
    LevelListError error;
    if (!JsonHelper::TryFromJson(bytes, levels, error))
        return Refuse(name + ": " + error.ToString());
    if (levels.empty())
        return Refuse(name + ": Items: no levels to add");

    LevelImportResult result;
    result.ok = true;
    // Taken before the insert, while the count is still the first new level's id: with 10 levels
    // held and 3 read, the log says 10 .. 12.
    result.firstLevelID = store.GetCountLevels();
    result.count = static_cast<int>(levels.size());
    store.tileLevelDatas.insert(store.tileLevelDatas.end(), levels.begin(), levels.end());
    store.Save();
    Platform::Log::Info(fmt::format("LevelImport: {} levels of {} added as levels {} .. {}",
                                    result.count, name, result.firstLevelID,
                                    result.firstLevelID + result.count - 1));
    return result;
}

}  // namespace Vorn
