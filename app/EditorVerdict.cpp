/*
 * Keeps a line of text about whether the edited board can be won in step with the editing.
 * LateUpdate compares the board with `asked_` and, when it differs, puts a new question to the
 * search and notes its ticket. Answered takes only the answer with that ticket, shows it through
 * Describe and then tells the session, which calls back into CanBeWon. The text on show is kept
 * whole in `shown_`, so that it can be wrapped again when the label's width or the number of
 * visible lines changes.
 */
#include "app/EditorVerdict.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/EditorSession.h"
#include "app/TextWrap.h"
#include "board/BubblesController.h"
#include "board/HintSearch.h"
#include "editor/TileMapEditor.h"
#include "levels/LevelManagerDatas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Vorn::App {

using Game::Twinslide::HintSearch;
using Game::Twinslide::LevelSolver;

void EditorVerdict::Awake() {
    if (search)
        search->onAnswer.Add(this, &EditorVerdict::Answered);
}

void EditorVerdict::LateUpdate() {
    if (!session || !session->editing() || !editor || !levels || !rules || !search) {
        // Forgetting the board makes the next stay ask again, even if it opens on the same one.
        asked_.reset();
        return;
    }
    // A window made narrower or wider, or turned, wraps the verdict on show again.
    if (!shown_.empty() && (LineLength() != wrappedAt_ || ShownCount() != wrappedOver_))
        Show(shown_);
    TileLevelData level = session->Board();
    if (asked_ && *asked_ == level)
        return;
    asked_ = level;
    // The level's own move count plus `extraCounts` goes to the search: 5 moves and 3 extra make
    // 8. The text can thus name larger counts that win when the level's own does not.
    ticket_ = search->AskAboutLevel(level, *rules, level.score + extraCounts);
    Show("Verdict: checking...");
}

void EditorVerdict::Answered() {
    // An answer to an earlier board has an older ticket and is passed over, so quick edits never
    // show a stale verdict.
    if (!search || !search->answer() || search->answer()->ticket != ticket_)
        return;
    Show(Describe());
    if (session)
        session->Judged();
}

// Empty means not known: another board was asked about, the answer is still to come, or the search
// ended undecided.
std::optional<bool> EditorVerdict::CanBeWon(const TileLevelData& level) const {
    if (!asked_ || *asked_ != level || !search || !search->answer() ||
        search->answer()->ticket != ticket_)
        return std::nullopt;
    switch (search->answer()->verdict) {
        case LevelSolver::Verdict::winnable:
            return true;
        case LevelSolver::Verdict::unwinnable:
            return false;
        case LevelSolver::Verdict::undecided:
            break;
    }
    return std::nullopt;
}

size_t EditorVerdict::LineLength() const {
    // A glyph of the game's font is about half its size wide, on average over a verdict.
    constexpr float glyphWidth = 0.5f;
    constexpr size_t fewest = 12;
    const Platform::Text* label = lines.empty() ? nullptr : lines.front().get();
    const Platform::RectTransform* rect = label ? label->rectTransform() : nullptr;
    if (!rect || !(label->fontSize > 0))
        return lineLength;
    // A label 600 wide with font size 30 fits 600 / 15 = 40 characters.
    const float fits = rect->rect().width / (label->fontSize * glyphWidth);
    // A negative width is raised to zero before the conversion, which is undefined for it. The
    // inner minimum keeps the lower bound from passing the upper one when `lineLength` is under
    // 12.
    return std::clamp(static_cast<size_t>(std::max(fits, 0.0f)), std::min(fewest, lineLength),
                      lineLength);
}

// Has to count just the lines ShownLines returns: if the two differed, LateUpdate would wrap the
// text again every frame.
size_t EditorVerdict::ShownCount() const {
    size_t count = 0;
    for (const auto& line : lines)
        count += line && line->gameObject().activeSelf() ? 1 : 0;
    return count;
}

std::vector<Platform::Text*> EditorVerdict::ShownLines() const {
    std::vector<Platform::Text*> shown;
    for (const auto& line : lines) {
        if (line && line->gameObject().activeSelf())
            shown.push_back(line.get());
    }
    return shown;
}

void EditorVerdict::Show(const std::string& text) {
    shown_ = text;
    wrappedAt_ = LineLength();
    const std::vector<Platform::Text*> shown = ShownLines();
    wrappedOver_ = shown.size();
    const std::vector<std::string> wrapped = WrapText(text, wrappedAt_, shown.size());
    // Hidden lines are emptied too, so one that is switched on later does not bring back old text.
    for (const auto& line : lines) {
        if (line)
            line->text("");
    }
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->text(i < wrapped.size() ? wrapped[i] : "");
}

namespace {
// The share of move sequences that win, as a whole percentage: one that wins rarely reads as
// under 1%, not as none, and one that sometimes loses never reads as all.
std::string Percent(double share) {
    if (share >= 1)
        return "100%";
    if (share <= 0)
        return "0%";
    const double percent = share * 100;
    if (percent < 1)
        return "under 1%";
    // A share of 0.996 would round to 100%, so it is held at 99%.
    return fmt::format("{:.0f}%", std::min(percent, 99.0));
}
}  // namespace

std::string EditorVerdict::Describe() const {
    if (!search || !search->answer())
        return "Verdict: not checked";
    const HintSearch::Answer& a = *search->answer();
    const int moves = asked_ ? asked_->score : 0;
    std::string counts;
    // Entry k stands for k + 1 moves, and a negative entry is left out: {-1, -1, 2, -1, 3} gives
    // "3, 5".
    for (size_t k = 0; k < a.starsByCount.size(); ++k) {
        if (a.starsByCount[k] >= 0)
            counts += (counts.empty() ? "" : ", ") + std::to_string(k + 1);
    }
    const bool one = counts == "1";
    const std::string winsWith =
        counts.empty() ? "" : "; wins with " + counts + (one ? " move" : " moves");
    switch (a.verdict) {
        case LevelSolver::Verdict::winnable: {
            std::string first;
            if (a.nextMove)
                first = "; first move " + a.nextMove->ToString();
            // The share last: on a narrow screen the label runs out there, after the moves.
            return fmt::format("Can be won, {} of {} stars{}{}; {} of move sequences win",
                               a.maxStars, a.starCells, first, winsWith, Percent(a.winShare));
        }
        case LevelSolver::Verdict::unwinnable:
            // The most particular reason comes first, as a board without balls needs no talk of
            // moves.
            if (a.position.balls.empty())
                return "Cannot be won: there is no ball on the board";
            if (a.tooManyMoves)
                return fmt::format("Cannot be won: {} moves is more than the balls have room for",
                                   moves);
            return fmt::format("Cannot be won with {} moves{}", moves, winsWith);
        case LevelSolver::Verdict::undecided:
            break;
    }
    return "Not decided within the bound" + winsWith;
}

}  // namespace Vorn::App
