// Files in the persistent data folder: whole-file reads, atomic writes (a temporary file in
// the same folder, flushed, then renamed over the target, so a reader sees the old bytes or
// the new ones and never a torn file) and appends. Relative paths are taken inside the data
// folder; absolute paths are used as they are (the level-pack tool works on any file).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Vorn::Platform {

// The outcome of a file operation: ok, or a message naming the file and what went wrong.
struct FileResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
    static FileResult Fail(std::string message) { return {false, std::move(message)}; }
};

class Files {
public:
    // Creates the folder (and its parents) when missing.
    explicit Files(std::filesystem::path dataFolder);

    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    std::filesystem::path Resolve(const std::filesystem::path& path) const;

    bool Exists(const std::filesystem::path& path) const;
    FileResult Read(const std::filesystem::path& path, std::string& bytes) const;
    FileResult WriteAtomic(const std::filesystem::path& path, std::string_view bytes) const;
    FileResult Append(const std::filesystem::path& path, std::string_view bytes) const;
    // Renames `from` to `to` in the folder; used to move a damaged file aside.
    FileResult Move(const std::filesystem::path& from, const std::filesystem::path& to) const;

    // "name-YYYYMMDD-HHMMSS.ext" (UTC), with "-2", "-3", ... added when such a file exists.
    std::filesystem::path TimeStampedName(std::string_view stem, std::string_view extension) const;

private:
    std::filesystem::path dataFolder_;
};

}  // namespace Vorn::Platform
