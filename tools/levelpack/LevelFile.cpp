/*
 * Loads a level list in stages: path check, raw bytes, then parsed records. The first stage that
 * fails sets the message and ends the read, so a later stage can rely on the earlier ones.
 */
#include "tools/levelpack/LevelFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "levels/JsonHelper.h"

namespace Vorn::Tools {

bool LevelFile::Read(const std::string& path) {
    // Results of an earlier call are cleared first, so the same object can read again.
    path_ = path;
    bytes_.clear();
    levels_.clear();
    error_ = {};
    message_.clear();

    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        message_ = path + ": cannot read: no such file";
        return false;
    }
    if (std::filesystem::is_directory(status)) {
        message_ = path + ": cannot read: is a directory";
        return false;
    }
    // Binary mode keeps the bytes exactly as stored, which NormalizeCommand needs when it compares
    // them with the compact text.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        message_ = path + ": cannot read: " + std::strerror(errno);
        return false;
    }
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        message_ = path + ": cannot read: read error";
        bytes_.clear();
        return false;
    }
    if (!JsonHelper::TryFromJson(bytes_, levels_, error_)) {
        message_ = path + ": " + error_.ToString();
        return false;
    }
    return true;
}

}  // namespace Vorn::Tools
