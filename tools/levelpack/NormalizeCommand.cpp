/*
 * Brings a level list into its compact text by parsing it and writing the records out again. The
 * text is printed, or with inPlace it replaces the file; a file that fails to parse returns before
 * any write.
 */
#include "tools/levelpack/NormalizeCommand.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "levels/JsonHelper.h"
#include "platform/storage/Files.h"
#include "tools/levelpack/LevelFile.h"
#include "tools/levelpack/LevelPackTool.h"

namespace Vorn::Tools {

int NormalizeCommand::Run(const std::string& path, bool inPlace, std::ostream& out,
                          std::ostream& err) {
    LevelFile file;
    if (!file.Read(path)) {
        err << "twinslide-levels: " << file.message() << '\n';
        return LevelPackTool::kBadFile;
    }
    const std::string text = JsonHelper::ToJson(file.levels());
    if (!inPlace) {
        out << text << '\n';
        return out ? LevelPackTool::kOk : LevelPackTool::kBadFile;
    }
    // Compared byte for byte, so a file that differs only by a trailing newline is still
    // rewritten.
    if (text == file.bytes()) {
        return LevelPackTool::kOk;
    }
    try {
        // The real file behind a symbolic link is rewritten, and the link is kept.
        std::error_code ec;
        std::filesystem::path target = std::filesystem::canonical(path, ec);
        // The path ends up absolute either way, so parent_path below names a directory even for a
        // bare "levels.json".
        if (ec) {
            target = std::filesystem::absolute(path);
        }
        const Platform::Files files(target.parent_path());
        if (Platform::FileResult result = files.WriteAtomic(target, text); !result) {
            err << "twinslide-levels: " << path << ": " << result.error << '\n';
            return LevelPackTool::kBadFile;
        }
    } catch (const std::exception& e) {
        err << "twinslide-levels: " << path << ": cannot write: " << e.what() << '\n';
        return LevelPackTool::kBadFile;
    }
    return LevelPackTool::kOk;
}

}  // namespace Vorn::Tools
