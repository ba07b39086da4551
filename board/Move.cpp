/*
 * Turns moves into text and back through one table of direction names, so both ways agree on the
 * words. A line of moves is split at semicolons and each piece goes through the single-move
 * parser, which trims it; one bad piece rejects the whole line.
 */
#include "board/Move.h"

#include <charconv>

namespace Vorn::Game::Twinslide {

namespace {
struct Named {
    const char* name;
    Cell direction;
};
constexpr Named directions[] = {
    {"left", Cell::left()}, {"right", Cell::right()}, {"up", Cell::up()}, {"down", Cell::down()}};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// The whole trimmed text must be one number: "3x" stops before the end, and a value too big for 32
// bits sets an error.
bool ParseInt(std::string_view s, int32_t& value) {
    s = Trim(s);
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    return ec == std::errc() && ptr == end && !s.empty();
}
}  // namespace

std::string Move::ToString() const {
    // Stays "?" for a direction outside the table, which Parse then refuses.
    std::string name = "?";
    for (const Named& d : directions) {
        if (d.direction == direction)
            name = d.name;
    }
    return std::to_string(ball.x) + "," + std::to_string(ball.y) + " " + name;
}

std::optional<Move> Move::Parse(std::string_view text) {
    text = Trim(text);
    const auto space = text.find(' ');
    const auto comma = text.find(',');
    // The comma must precede the first space, or the length of y below would wrap around. In "3,2
    // right" they sit at 1 and 3, so y has length 3 - 1 - 1 = 1.
    if (space == std::string_view::npos || comma == std::string_view::npos || comma > space) {
        return std::nullopt;
    }
    Move move;
    if (!ParseInt(text.substr(0, comma), move.ball.x) ||
        !ParseInt(text.substr(comma + 1, space - comma - 1), move.ball.y)) {
        return std::nullopt;
    }
    const std::string_view name = Trim(text.substr(space + 1));
    for (const Named& d : directions) {
        if (name == d.name) {
            move.direction = d.direction;
            return move;
        }
    }
    return std::nullopt;
}

std::string Move::Join(const std::vector<Move>& moves) {
    std::string line;
    for (const Move& m : moves) {
        if (!line.empty())
            line += "; ";
        line += m.ToString();
    }
    return line;
}

std::optional<std::vector<Move>> Move::ParseLine(std::string_view text) {
    std::vector<Move> moves;
    // Blank text is a valid line of no moves, but an empty piece beside a semicolon is an error.
    if (Trim(text).empty())
        return moves;
    while (true) {
        const auto semi = text.find(';');
        auto move = Parse(text.substr(0, semi));
        if (!move)
            return std::nullopt;
        moves.push_back(*move);
        if (semi == std::string_view::npos)
            return moves;
        text.remove_prefix(semi + 1);
    }
}

}  // namespace Vorn::Game::Twinslide
