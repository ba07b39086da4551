// POSIX file calls (open, write, fsync, rename) rather than iostreams: they report errno, so a
// failure can say exactly what the operating system refused, and they let a write be made
// durable (fsync of the file, then of its folder so the rename itself is on disk). They exist
// on Linux and Android alike.
//
// Decisions the header leaves open:
// - A relative path that climbs out of the data folder ("../x") is refused; absolute paths are
//   taken as they are.
// - WriteAtomic and Append create missing parent folders of the target.
// - WriteAtomic is durable (file and folder are fsynced). Append is not fsynced: the bytes are
//   handed to the OS before it returns, so they survive the process being killed, but not
//   necessarily a power loss. Appends are diagnostics and event logs, written often.
// - Move refuses to replace an existing file: it is used to keep damaged data, never to
//   overwrite some.
// - TimeStampedName takes the extension with or without its dot; an empty one gives no dot.
#include "platform/storage/Files.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/core/Log.h"

namespace Vorn::Platform {

namespace fs = std::filesystem;

namespace {

std::string OsError(int error) {
    return std::generic_category().message(error);
}

FileResult FailWith(std::string_view what, const fs::path& path, int error) {
    std::string message(what);
    message += " '";
    message += path.string();
    message += "': ";
    message += OsError(error);
    return FileResult::Fail(std::move(message));
}

// Closes a descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and returns errno of a failed close, or 0.
    int Close() {
        int result = 0;
        if (fd_ >= 0 && ::close(fd_) != 0) {
            result = errno;
        }
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Writes every byte or returns errno.
int WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return 0;
}

int SyncRetrying(int fd) {
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

// Makes a rename or a new directory entry durable. Some file systems refuse to fsync a
// directory (EINVAL); there is nothing more to do on those, so that is not a failure.
int SyncFolder(const fs::path& folder) {
    Descriptor dir(OpenRetrying(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (!dir.valid()) {
        return errno;
    }
    int error = SyncRetrying(dir.get());
    if (error == EINVAL || error == EROFS) {
        return 0;
    }
    return error;
}

FileResult MakeParents(const fs::path& target) {
    const fs::path parent = target.parent_path();
    if (parent.empty()) {
        return {};
    }
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) {
        return FailWith("cannot create the folder", parent, ec.value());
    }
    return {};
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    return stamp;
}

}  // namespace

Files::Files(fs::path dataFolder) : dataFolder_(std::move(dataFolder)) {
    std::error_code ec;
    fs::create_directories(dataFolder_, ec);
    if (ec) {
        Log::Error("Files: cannot create the data folder '" + dataFolder_.string() +
                   "': " + ec.message());
    }
}

fs::path Files::Resolve(const fs::path& path) const {
    if (path.is_absolute()) {
        return path;
    }
    return (dataFolder_ / path).lexically_normal();
}

namespace {
// A relative path must stay inside the data folder once "." and ".." are worked out.
bool LeavesFolder(const fs::path& path) {
    if (path.is_absolute()) {
        return false;
    }
    const fs::path normal = path.lexically_normal();
    return !normal.empty() && *normal.begin() == "..";
}

FileResult Outside(const fs::path& path) {
    return FileResult::Fail(fmt::format("'{}' is outside the data folder", path.string()));
}
}  // namespace

bool Files::Exists(const fs::path& path) const {
    if (LeavesFolder(path)) {
        return false;
    }
    std::error_code ec;
    return fs::exists(Resolve(path), ec);
}

FileResult Files::Read(const fs::path& path, std::string& bytes) const {
    if (LeavesFolder(path)) {
        return Outside(path);
    }
    const fs::path full = Resolve(path);
    // Without blocking, so that opening a pipe cannot hang the game; only a regular file is
    // read, as a device (a level import of /dev/zero) would never end.
    Descriptor file(OpenRetrying(full.c_str(), O_RDONLY | O_NONBLOCK));
    if (!file.valid()) {
        return FailWith("cannot open", full, errno);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        return FailWith("cannot read", full, errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return FailWith("cannot read", full, EISDIR);
    }
    if (!S_ISREG(info.st_mode)) {
        return FileResult::Fail("cannot read '" + full.string() + "': not a regular file");
    }

    std::string content;
    if (info.st_size > 0) {
        content.reserve(static_cast<size_t>(info.st_size));
    }
    char buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return FailWith("cannot read", full, errno);
        }
        if (got == 0) {
            break;
        }
        content.append(buffer, static_cast<size_t>(got));
    }
    bytes = std::move(content);
    return {};
}

FileResult Files::WriteAtomic(const fs::path& path, std::string_view bytes) const {
    if (LeavesFolder(path)) {
        return Outside(path);
    }
    const fs::path full = Resolve(path);
    if (full.filename().empty()) {
        return FailWith("cannot write", full, EISDIR);
    }
    if (FileResult made = MakeParents(full); !made) {
        return made;
    }

    // The temporary file sits next to the target, so the rename never crosses file systems.
    // Its name is unique to this process and call; O_EXCL refuses a leftover of the same name.
    static std::atomic<unsigned> counter{0};
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = full;
        temp.replace_filename(
            fmt::format(".{}.tmp-{}-{}", full.filename().string(), ::getpid(), counter++));
        fd = OpenRetrying(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        return FailWith("cannot create a temporary file for", full, errno);
    }
    Descriptor file(fd);

    auto failAndClean = [&](std::string_view what, int error) {
        file.Close();
        ::unlink(temp.c_str());
        return FailWith(what, full, error);
    };
    if (int error = WriteAll(file.get(), bytes)) {
        return failAndClean("cannot write", error);
    }
    if (int error = SyncRetrying(file.get())) {
        return failAndClean("cannot flush", error);
    }
    if (int error = file.Close()) {
        return failAndClean("cannot write", error);
    }
    if (::rename(temp.c_str(), full.c_str()) != 0) {
        return failAndClean("cannot replace", errno);
    }
    if (int error = SyncFolder(full.parent_path())) {
        return FailWith("cannot flush the folder of", full, error);
    }
    return {};
}

FileResult Files::Append(const fs::path& path, std::string_view bytes) const {
    if (LeavesFolder(path)) {
        return Outside(path);
    }
    const fs::path full = Resolve(path);
    if (FileResult made = MakeParents(full); !made) {
        return made;
    }
    Descriptor file(OpenRetrying(full.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666));
    if (!file.valid()) {
        return FailWith("cannot open", full, errno);
    }
    if (int error = WriteAll(file.get(), bytes)) {
        return FailWith("cannot append to", full, error);
    }
    if (int error = file.Close()) {
        return FailWith("cannot append to", full, error);
    }
    return {};
}

FileResult Files::Move(const fs::path& from, const fs::path& to) const {
    if (LeavesFolder(from)) {
        return Outside(from);
    }
    if (LeavesFolder(to)) {
        return Outside(to);
    }
    const fs::path source = Resolve(from);
    const fs::path target = Resolve(to);
    struct stat info {};
    if (::lstat(source.c_str(), &info) != 0) {
        return FailWith("cannot move", source, errno);
    }
    if (::lstat(target.c_str(), &info) == 0) {
        return FileResult::Fail("cannot move '" + source.string() + "' to '" + target.string() +
                                "': the target already exists");
    }
    if (FileResult made = MakeParents(target); !made) {
        return made;
    }
    if (::rename(source.c_str(), target.c_str()) != 0) {
        const int error = errno;
        return FileResult::Fail("cannot move '" + source.string() + "' to '" + target.string() +
                                "': " + OsError(error));
    }
    if (int error = SyncFolder(target.parent_path())) {
        return FailWith("cannot flush the folder of", target, error);
    }
    if (source.parent_path() != target.parent_path()) {
        if (int error = SyncFolder(source.parent_path())) {
            return FailWith("cannot flush the folder of", source, error);
        }
    }
    return {};
}

fs::path Files::TimeStampedName(std::string_view stem, std::string_view extension) const {
    if (!extension.empty() && extension.front() == '.') {
        extension.remove_prefix(1);
    }
    const std::string suffix = extension.empty() ? std::string() : fmt::format(".{}", extension);
    const std::string base = std::string(stem) + "-" + UtcStamp();
    fs::path name = base + suffix;
    for (int n = 2; Exists(name); ++n) {
        name = base + "-" + std::to_string(n) + suffix;
    }
    return name;
}

}  // namespace Vorn::Platform
