#include "app/TextWrap.h"

namespace Vorn::App {

namespace {

bool Continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The longest start of `text` of at most `bytes` bytes that ends on a whole character.
size_t CharacterCut(const std::string& text, size_t bytes) {
    if (bytes >= text.size())
        return text.size();
    size_t cut = bytes;
    while (cut > 0 && Continuation(text[cut]))
        --cut;
    return cut;
}

void TrimEnd(std::string& line) {
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
}

}  // namespace

std::vector<std::string> WrapText(const std::string& text, size_t width, size_t count) {
    std::vector<std::string> wrapped;
    if (width == 0 || count == 0)
        return wrapped;
    std::string line;
    const auto endLine = [&] {
        TrimEnd(line);
        wrapped.push_back(line);
        line.clear();
    };
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '\n') {
            endLine();
            ++at;
            continue;
        }
        // A piece runs to the next space or separator, which stays on its line.
        size_t end = text.find_first_of(" /\n", at);
        end = end == std::string::npos ? text.size() : end + (text[end] == '\n' ? 0 : 1);
        std::string piece = text.substr(at, end - at);
        at = end;
        while (!piece.empty()) {
            if (line.size() + piece.size() <= width) {
                line += piece;
                break;
            }
            if (!line.empty()) {
                endLine();
                continue;
            }
            // Longer than a line on its own: cut on a character boundary.
            size_t cut = CharacterCut(piece, width);
            while (cut == 0 || (cut < piece.size() && Continuation(piece[cut])))
                ++cut;
            line = piece.substr(0, cut);
            piece.erase(0, cut);
            endLine();
        }
    }
    if (!line.empty())
        endLine();
    if (wrapped.size() > count) {
        wrapped.resize(count);
        std::string& last = wrapped.back();
        const std::string ellipsis = "\xE2\x80\xA6";
        last.resize(CharacterCut(last, width > 1 ? width - 1 : 0));
        TrimEnd(last);
        last += ellipsis;
    }
    return wrapped;
}

}  // namespace Vorn::App
