// One move as a value: the ball that is selected for it and the direction it splits in.
// Printed and parsed in one format, "x,y direction" (for example "3,2 right"), which the
// level-pack solver prints, the tests replay and the log shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tiles/Cell.h"

namespace Vorn::Game::Twinslide {

struct Move {
    Cell ball;
    Cell direction;

    friend bool operator==(const Move&, const Move&) = default;

    std::string ToString() const;
    // Empty for text that is not a move; directions are "left", "right", "up" and "down".
    static std::optional<Move> Parse(std::string_view text);

    // Moves joined by "; ", and back.
    static std::string Join(const std::vector<Move>& moves);
    static std::optional<std::vector<Move>> ParseLine(std::string_view text);
};

}  // namespace Vorn::Game::Twinslide
