// The level-pack tool's `normalize`: the input is the file. A file that reads cleanly prints
// the compact text, which normalizes to itself, and `-i` leaves exactly that text in the file;
// any other file gets status 1, one line naming it, and is left as it was.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "levels/JsonHelper.h"
#include "tools/levelpack/NormalizeCommand.h"

using Vorn::Fuzz::Check;
using Vorn::Tools::NormalizeCommand;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = (Vorn::Fuzz::ScratchFolder() / "levels.json").string();
    WriteAll(path, bytes);

    std::ostringstream out;
    std::ostringstream err;
    const int status = NormalizeCommand::Run(path, false, out, err);
    if (status != 0) {
        Check(status == 1 && out.str().empty(), "a bad file gets status 1 and no output");
        const std::string line = err.str();
        Check(line.rfind("twinslide-levels: " + path + ": ", 0) == 0 && line.back() == '\n' &&
                  line.find('\n') == line.size() - 1,
              "a bad file gets one line naming it", line);
        std::ostringstream ignored;
        Check(NormalizeCommand::Run(path, true, ignored, ignored) == 1 && ReadAll(path) == bytes,
              "normalize -i leaves a bad file untouched");
        return 0;
    }
    const std::string printed = out.str();
    Check(!printed.empty() && printed.back() == '\n', "the compact text ends with a newline");
    const std::string compact = printed.substr(0, printed.size() - 1);
    Check(JsonHelper::FromJson(compact) == JsonHelper::FromJson(bytes),
          "the compact text holds the same levels");

    std::ostringstream quiet;
    Check(NormalizeCommand::Run(path, true, quiet, quiet) == 0 && ReadAll(path) == compact,
          "normalize -i leaves the compact text");
    std::ostringstream again;
    Check(NormalizeCommand::Run(path, false, again, quiet) == 0 && again.str() == printed,
          "the compact text normalizes to itself");
    return 0;
}
