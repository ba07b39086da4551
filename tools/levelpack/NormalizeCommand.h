// "normalize FILE [-i]": see LevelPackTool.h.
#pragma once

#include <ostream>
#include <string>

namespace Vorn::Tools {

class NormalizeCommand {
public:
    // Prints the compact text and a newline on `out`, or with `inPlace` rewrites `path`
    // atomically (Files::WriteAtomic) when its bytes differ from the compact text. Messages
    // go to `err`. Returns the exit status (0 or 1).
    static int Run(const std::string& path, bool inPlace, std::ostream& out, std::ostream& err);
};

}  // namespace Vorn::Tools
