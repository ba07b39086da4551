// A fresh, empty folder for one test, removed with everything in it when the test ends.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace Vorn::Testing {

class TempFolder {
public:
    TempFolder() {
        // The process id keeps test programs that run at the same time apart, and the counter does
        // so for several folders made within one process.
        static int counter = 0;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "twinslide-";
        if (test) {
            name += std::string(test->test_suite_name()) + "-" + test->name() + "-";
        }
        // Parameterised test names contain slashes, as in "Points/EaseCurve", which would
        // otherwise nest folders instead of naming one.
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        name += std::to_string(::getpid()) + "-" + std::to_string(counter++);
        path_ = std::filesystem::path(::testing::TempDir()) / name;
        // A process id can come round again, so leftovers of an earlier run are cleared first.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // With an error code a failed removal is not thrown; an exception leaving a destructor
        // would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& child) const {
        return path_ / child;
    }

private:
    std::filesystem::path path_;
};

}  // namespace Vorn::Testing
