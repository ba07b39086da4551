/*
 * Shares a file by reading it through files_ and writing a copy into the shared folder, then
 * passing the title and both full paths to onShared. The static helpers take that Shared value and
 * hand its folder or file to the running engine's backend, returning false when there is none. A
 * failed read or write goes back to the caller before the event fires.
 */
#include "platform/sdk/DesktopShareSheet.h"

#include <system_error>

#include "platform/core/Backend.h"
#include "platform/core/Context.h"
#include "platform/core/Engine.h"

namespace Vorn::Platform {

namespace fs = std::filesystem;

namespace {
// Normalises by text alone, so "/a/x/../b" and "/a/b" compare equal in Open, but symbolic links
// are not resolved. If the lookup fails, the path is normalised as given.
fs::path Absolute(const fs::path& path) {
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    return (ec ? path : full).lexically_normal();
}

Backend* RunningBackend() {
    Context* context = Context::current();
    return context && context->engine ? &context->engine->backend() : nullptr;
}
}  // namespace

DesktopShareSheet::DesktopShareSheet(std::optional<Files> files) : files_(std::move(files)) {}

FileResult DesktopShareSheet::Open(const ShareRequest& request) {
    if (!files_)
        return FileResult::Fail("cannot share '" + request.filePath + "': no data folder");
    const fs::path source = Absolute(request.filePath);
    const fs::path folder = Absolute(files_->Resolve(folderName));
    const fs::path copy = folder / source.filename();
    // A file already in the folder is announced as it is, without being rewritten onto itself.
    if (copy != source) {
        std::string bytes;
        if (FileResult read = files_->Read(source, bytes); !read)
            return read;
        if (FileResult written = files_->WriteAtomic(copy, bytes); !written)
            return written;
    }
    onShared.Invoke({request.title, folder, copy});
    return {};
}

bool DesktopShareSheet::OpenFolder(const Shared& shared) {
    Backend* backend = RunningBackend();
    return backend && backend->OpenUrl(FileUrl(shared.folder).c_str());
}

bool DesktopShareSheet::CopyPath(const Shared& shared) {
    Backend* backend = RunningBackend();
    return backend && backend->SetClipboardText(shared.file.string());
}

std::string DesktopShareSheet::FileUrl(const fs::path& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (char ch : Absolute(path).generic_string()) {
        // Unsigned, because a negative char would shift to a negative index into hex. A space,
        // 0x20, becomes "%20".
        const auto byte = static_cast<unsigned char>(ch);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                           byte == '_' || byte == '~' || byte == '/';
        if (plain) {
            url += ch;
        } else {
            url += '%';
            url += hex[byte >> 4];
            url += hex[byte & 0xf];
        }
    }
    return url;
}

}  // namespace Vorn::Platform
