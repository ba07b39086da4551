/*
 * Runs position searches on one worker thread and hands the results back through Update. Ask
 * numbers a question and Post puts it in the single `next` slot; Run takes it, calls Solve without
 * the lock and leaves the result in `finished` for Update to collect. The mutex guards what both
 * threads share, while `asked_`, `pending_` and `answer_` are touched only by the component's own
 * methods, not by the worker.
 */
#include "board/HintSearch.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>

#include "board/BubblesController.h"
#include "platform/core/Engine.h"

namespace Vorn::Game::Twinslide {

// The handoff between the main thread and the search thread. The lock is held only to swap a
// question in or an answer out, never during a search.
struct HintSearch::Worker {
    struct Job {
        uint64_t ticket = 0;
        Question question;
        LevelSolver::Bound bound;
    };

    std::mutex mutex;
    std::condition_variable_any changed;
    std::optional<Job> next;         // the question to answer next
    std::stop_source running;        // stops the question being answered
    bool busy = false;               // a question is being answered
    std::optional<Answer> finished;  // for the main thread to take
    // Last: it is joined before the rest goes.
    std::jthread thread;

    void Post(Job job) {
        {
            std::lock_guard lock(mutex);
            running.request_stop();
            next = std::move(job);
            finished.reset();
        }
        changed.notify_all();
    }

    void Drop() {
        {
            std::lock_guard lock(mutex);
            running.request_stop();
            next.reset();
            finished.reset();
        }
        changed.notify_all();
    }

    void Run(std::stop_token stop) {
        std::unique_lock lock(mutex);
        // On a stop this returns the predicate's value, so a question still in `next` is taken
        // even then; the loop ends only with the slot empty.
        while (changed.wait(lock, stop, [this] { return next.has_value(); })) {
            Job job = std::move(*next);
            next.reset();
            std::stop_source source;
            // A stopped source stays stopped, so each job gets a new one. It is published under
            // the same lock that empties `next`, so Post and Drop find the job either in the slot
            // or through `running`.
            running = source;
            busy = true;
            lock.unlock();

            // Stopping the thread stops the search too.
            std::stop_callback onStop(stop, [source]() mutable { source.request_stop(); });
            job.bound.stop = source.get_token();
            Answer answer = Solve(job.question, job.bound);
            answer.ticket = job.ticket;

            lock.lock();
            busy = false;
            // Post and Drop stop the source under this lock, so a replaced answer can't land after
            // they clear `finished`. A search that merely ran out of its bound still delivers.
            if (!source.stop_requested())
                finished = std::move(answer);
            changed.notify_all();
        }
    }

    std::optional<Answer> Take() {
        std::lock_guard lock(mutex);
        return std::exchange(finished, std::nullopt);
    }

    bool Wait(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex);
        // `next` covers a question still waiting, `busy` one being solved. True may still leave an
        // answer in `finished` for Update.
        return changed.wait_for(lock, timeout, [this] { return !busy && !next; });
    }
};

HintSearch::HintSearch() = default;

HintSearch::~HintSearch() {
    OnDestroy();
}

HintSearch::Answer HintSearch::Solve(const Question& question, const LevelSolver::Bound& bound) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point started = Clock::now();
    Answer answer;
    answer.position = question.position;
    const LevelSolver::Solution s = LevelSolver::Solve(question.position, question.checkOur, bound);
    answer.verdict = s.verdict();
    answer.tooManyMoves = s.tooManyMoves;
    answer.maxStars = s.maxStars;
    answer.starCells = s.starCells;
    answer.winShare = s.winShare();
    if (!s.line.empty())
        answer.nextMove = s.line.front();
    answer.positions = s.positions;
    if (question.countsUpTo <= 0 || bound.stop.stop_requested())
        return answer;

    // What is left of the bound after the first search.
    LevelSolver::Bound rest = bound;
    // Zero means no limit, so the remainder is kept at 1 or more: with 300000 allowed and 300001
    // counted, the difference is -1, which would lift the bound.
    if (bound.maxPositions > 0)
        rest.maxPositions = std::max<int64_t>(1, bound.maxPositions - s.positions);
    if (bound.maxSeconds > 0) {
        const double spent = std::chrono::duration<double>(Clock::now() - started).count();
        rest.maxSeconds = std::max(1e-3, bound.maxSeconds - spent);
    }
    const LevelSolver::Counts counts =
        LevelSolver::WinningCounts(question.position, question.countsUpTo, question.checkOur, rest);
    answer.starsByCount = counts.starsByCount;
    answer.positions += counts.positions;
    return answer;
}

uint64_t HintSearch::Ask(Question question) {
    if (!worker_) {
        worker_ = std::make_shared<Worker>();
        // The thread gets a plain pointer, which holds because OnDestroy joins it before releasing
        // Worker.
        worker_->thread = std::jthread(
            [worker = worker_.get()](std::stop_token stop) { worker->Run(std::move(stop)); });
    }
    Worker::Job job;
    job.ticket = ++asked_;
    job.question = std::move(question);
    job.bound.maxPositions = maxPositions;
    job.bound.maxSeconds = maxSeconds;
    worker_->Post(std::move(job));
    pending_ = true;
    return asked_;
}

uint64_t HintSearch::AskAboutPlay(const BubblesController& rules) {
    std::optional<BoardPosition> now = BoardPosition::OfPlay(rules);
    // An earlier question stays pending here. Tickets start at 1, which keeps 0 free for this
    // result.
    if (!now)
        return 0;
    return Ask({std::move(*now), rules.checkOur, 0});
}

uint64_t HintSearch::AskAboutLevel(const TileLevelData& record, const BubblesController& rules,
                                   int countsUpTo) {
    return Ask({BoardPosition::Start(record, LevelReading::Of(rules)), rules.checkOur, countsUpTo});
}

void HintSearch::Cancel() {
    ++asked_;  // whatever is on its way answers an older question
    pending_ = false;
    if (worker_)
        worker_->Drop();
}

bool HintSearch::WaitForWorker(std::chrono::milliseconds timeout) {
    return !worker_ || worker_->Wait(timeout);
}

void HintSearch::Update() {
    if (!worker_ || !pending_)
        return;
    // The answer comes from another thread: the frames go on until it is in.
    if (Platform::Engine* engine = Platform::Engine::current())
        engine->KeepAwake();
    std::optional<Answer> finished = worker_->Take();
    if (!finished || finished->ticket != asked_)
        return;
    // Cleared before the event, so a handler that calls Ask leaves its new question pending.
    pending_ = false;
    answer_ = std::move(finished);
    onAnswer.Invoke();
}

void HintSearch::OnDestroy() {
    if (!worker_)
        return;
    // Drop comes first to empty `next`, or Run would still take a waiting question after the stop.
    // The final reset makes the destructor's repeat call a no-op.
    worker_->Drop();
    worker_->thread.request_stop();
    worker_->thread.join();
    worker_.reset();
}

}  // namespace Vorn::Game::Twinslide
