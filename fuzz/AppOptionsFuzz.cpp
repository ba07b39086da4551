// The game's command line: the input split at NUL bytes into arguments. A line either ends the
// program with status 0 (help) or 2 (a bad flag), or gives options within their ranges.
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "fuzz/FuzzCheck.h"

using Vorn::Fuzz::Check;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // CLI11 prints help and errors on the standard streams; thousands of runs need them quiet.
    static std::ostringstream sink;
    std::cout.rdbuf(sink.rdbuf());
    std::cerr.rdbuf(sink.rdbuf());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"twinslide"};
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty()) {
        args.push_back(current);
    }
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    int status = -1;
    const auto options =
        Vorn::App::AppOptions::Parse(static_cast<int>(args.size()), argv.data(), status);
    if (!options) {
        Check(status == 0 || status == 2, "an ended parse gives status 0 or 2");
        return 0;
    }
    Check(options->width >= 160 && options->width <= 16384 && options->height >= 160 &&
              options->height <= 16384,
          "the window size is within its range");
    Check(options->frames >= 0, "the frame count is not negative");
    return 0;
}
