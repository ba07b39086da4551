// Answers questions about a position of play off the main thread, so no frame waits on a
// search: can it be won with its moves left, the most stars a win earns out of its star cells,
// the share of lines of play that win (the difficulty measure), the next move of a winning
// line that earns those stars, and, when asked, which move counts would win from it (the level
// editor's verdict on a level being edited).
//
// One question at a time: a new question (the player moved, the level was edited) or Cancel
// stops the one being answered, whose answer is then never delivered. Each search is bounded
// by `maxPositions` and `maxSeconds`; past the bound the verdict is undecided. Answers arrive
// on the main thread, in Update: `answer()` holds the latest and `onAnswer` is raised once per
// answer. The worker thread starts with the first question and stops with the component.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/BoardPosition.h"
#include "board/LevelSolver.h"
#include "board/Move.h"
#include "levels/TileLevelData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Vorn::Game::Twinslide {

class BubblesController;

class HintSearch : public Platform::Component {
public:
    // Settings: the bound of one question (both searches of it together).
    int64_t maxPositions = 300'000;
    double maxSeconds = 2;

    struct Question {
        BoardPosition position;
        bool checkOur = false;  // the rules' stricter move variant
        int countsUpTo = 0;     // also find which move counts 1..countsUpTo win; 0: not asked
    };

    struct Answer {
        uint64_t ticket = 0;  // what Ask returned for the question
        BoardPosition position;
        LevelSolver::Verdict verdict = LevelSolver::Verdict::undecided;
        bool tooManyMoves = false;  // unwinnable by the move count alone
        int maxStars = 0;
        int starCells = 0;
        double winShare = 0;
        // The first move of a winning line that earns maxStars; none when no line wins (or the
        // search was cut short).
        std::optional<Move> nextMove;
        // As LevelSolver::WinningCounts: [k - 1] the most stars a win with k moves earns, -1
        // none; only the counts decided within the bound are listed.
        std::vector<int> starsByCount;
        int64_t positions = 0;
    };

    HintSearch();
    ~HintSearch() override;

    // Starts answering the question, dropping the one being answered. Returns its ticket.
    uint64_t Ask(Question question);
    // The running board, as the game plays it; 0 (nothing asked) while the board takes no move.
    uint64_t AskAboutPlay(const BubblesController& rules);
    // A level record as the rules' scene would start it (the editor's level).
    uint64_t AskAboutLevel(const TileLevelData& record, const BubblesController& rules,
                           int countsUpTo);
    // Drops the question being answered; nothing is delivered for it.
    void Cancel();

    // A question is being answered and its answer has not been delivered.
    bool pending() const { return pending_; }
    const std::optional<Answer>& answer() const { return answer_; }
    Platform::Event<> onAnswer;

    // Blocks until the worker has nothing left to do, at most `timeout`; true when it has
    // none. For tests and tools: a frame never calls it.
    bool WaitForWorker(std::chrono::milliseconds timeout);

    // The answer to a question, on the calling thread.
    static Answer Solve(const Question& question, const LevelSolver::Bound& bound);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Worker;

    std::shared_ptr<Worker> worker_;
    uint64_t asked_ = 0;
    bool pending_ = false;
    std::optional<Answer> answer_;
};

}  // namespace Vorn::Game::Twinslide
