// Text broken into lines for labels, which draw one line each: breaks fall after a space or
// a path separator and at every newline, a word longer than a line is cut, and a text that
// needs more than
// `count` lines ends in an ellipsis on the last. Widths count bytes of UTF-8 (a fair measure
// for the game's font and texts) and never split a character.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Vorn::App {

std::vector<std::string> WrapText(const std::string& text, size_t width, size_t count);

}  // namespace Vorn::App
