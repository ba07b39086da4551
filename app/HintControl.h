// The game screen's hint: a press asks the search (off the main thread) for the next move of
// a winning line from the board as it stands. When the answer comes, and the board is still
// the one asked about, the ball to move is selected and its arrow that way pulses; the note
// over the board names the move, or says that no line wins from here (a restart is the way
// on). The note goes as soon as the board changes.
#pragma once

#include <array>
#include <optional>

#include "board/BoardPosition.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace Vorn::Game::Twinslide {
class BubblesController;
class HintSearch;
}  // namespace Vorn::Game::Twinslide

namespace Vorn::App {

class HintControl : public Platform::Component {
public:
    Platform::Ref<Game::Twinslide::HintSearch> search;
    Platform::Ref<Game::Twinslide::BubblesController> rules;
    // Left, right, up, down.
    std::array<Platform::Ref<Platform::GameObject>, 4> moveButtons;
    Platform::Ref<Platform::Text> note;

    // The hint button.
    void Ask();
    // Takes the hint down and drops a question not yet answered.
    void Clear();

protected:
    void Awake() override;
    void Update() override;

private:
    void Answered();
    void Say(const char* text);

    uint64_t asked_ = 0;
    bool showing_ = false;
    // The board the note is about: as asked, or with the hinted ball selected.
    std::optional<Game::Twinslide::BoardPosition> shownFor_;
    Platform::Tween pulse_;
    Platform::Ref<Platform::GameObject> pulsed_;
};

}  // namespace Vorn::App
