// Reads an analytics event file back, line by line, for tests of what reached it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Vorn::Testing {

using AnalyticsJson = nlohmann::ordered_json;

// Every line parsed in file order; a line that is not JSON fails the test. A missing file
// reads as no lines.
inline std::vector<AnalyticsJson> ReadAnalyticsLines(const std::filesystem::path& file) {
    std::vector<AnalyticsJson> lines;
    std::ifstream in(file);
    std::string text;
    while (std::getline(in, text)) {
        AnalyticsJson line = AnalyticsJson::parse(text, nullptr, false);
        if (line.is_discarded()) {
            ADD_FAILURE() << "not a JSON line in " << file << ": " << text;
            continue;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// "WinLevel Pack=0 Level=3 ...": the event name and its properties in their stored order, so
// a comparison catches a wrong name, value or order at once.
inline std::string Summary(const AnalyticsJson& line) {
    std::string text = line.value("event", std::string("<no event>"));
    const auto properties = line.find("properties");
    if (properties == line.end() || !properties->is_object())
        return text + " <no properties>";
    for (const auto& [key, value] : properties->items())
        text += " " + key + "=" + value.dump();
    return text;
}

inline std::vector<std::string> Summaries(const std::vector<AnalyticsJson>& lines) {
    std::vector<std::string> summaries;
    for (const auto& line : lines)
        summaries.push_back(Summary(line));
    return summaries;
}

inline std::vector<std::string> ReadAnalyticsSummaries(const std::filesystem::path& file) {
    return Summaries(ReadAnalyticsLines(file));
}

// Every byte of every file under `folder`, for checks that something was never stored.
inline std::string AllFileBytes(const std::filesystem::path& folder) {
    std::string bytes;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        bytes += '\n';
    }
    return bytes;
}

}  // namespace Vorn::Testing
