// What the player is told about saved data. A line across the top of every screen while
// progress is not being saved: for the whole run when the preferences store cannot save (a
// file that cannot be written, another copy of the game on the same data folder), found
// before the first win rather than after; and while a save failed during play (a full disk,
// another program holding the file), when the store keeps the writes and this note has them
// tried again every second, and as the game goes to the background, until one succeeds.
// Nothing is shown while saving works. And a notice at launch when saved data could not be
// read and was kept aside (progress and settings, or the player's levels): the fresh start
// that follows would otherwise look like lost work.
#include "app/SceneBuild.h"

#include "app/NoticePanel.h"
#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/storage/Preferences.h"

namespace Vorn::App {

using Platform::GameObject;

namespace {

Platform::Preferences* Store() {
    Platform::Context* context = Platform::Context::current();
    return context ? context->preferences.get() : nullptr;
}

// Shows the notice once the scene has started: the level store reads its levels as it wakes.
class ReadProblemNotice : public Platform::Component {
public:
    Platform::Ref<NoticePanel> notice;
    Platform::Ref<LevelManagerDatas> levels;

protected:
    void Start() override {
        std::string problems;
        if (const Platform::Preferences* store = Store())
            problems = store->readProblem();
        if (levels && !levels->readProblem().empty())
            problems += (problems.empty() ? "" : "\n") + levels->readProblem();
        if (!problems.empty() && notice)
            notice->ShowMessage("Saved data not read", problems);
    }
};

// Keeps the band in step with the store, and has writes a flush could not save tried again.
class SaveWatch : public Platform::Component {
public:
    Platform::Ref<GameObject> band;
    Platform::Ref<Platform::Text> title;
    Platform::Ref<Platform::Text> reason;

protected:
    void Start() override {
        if (const Platform::Preferences* store = Store())
            lasting_ = store->writeProblem();
        Refresh();
    }

    void Update() override {
        Platform::Preferences* store = Store();
        if (!store || store->flushProblem().empty()) {
            if (shown_ != lasting_)
                Refresh();
            return;
        }
        const double now = Platform::Time::current().unscaledTime;
        if (now >= nextTry_) {
            store->Flush();
            nextTry_ = now + retrySeconds;
        }
        Refresh();
        if (Platform::Engine* engine = Platform::Engine::current())
            engine->WakeAtUnscaled(nextTry_);
    }

    // A phone may end a game in the background without another frame: one more try first.
    void OnApplicationPause(bool paused) override {
        Platform::Preferences* store = Store();
        if (paused && store && !store->flushProblem().empty())
            store->Flush();
    }

private:
    static constexpr double retrySeconds = 1;

    void Refresh() {
        const Platform::Preferences* store = Store();
        const std::string failing = store ? store->flushProblem() : std::string();
        const std::string problem = !lasting_.empty() ? lasting_
                                    : failing.empty() ? std::string()
                                                      : failing + "; trying again";
        if (problem == shown_ && band && band->activeSelf() == !problem.empty())
            return;
        shown_ = problem;
        if (title)
            title->text(lasting_.empty() ? "progress not saved yet" : "progress cannot be saved");
        if (reason)
            reason->text(problem);
        if (band)
            band->SetActive(!problem.empty());
    }

    std::string lasting_;
    std::string shown_;
    double nextTry_ = 0;
};

}  // namespace

void BuildSaveProblemNote(SceneBuild& b) {
    auto& told = b.scene.CreateObjectWith<ReadProblemNotice>("ReadProblemNotice");
    told.notice = b.out.notice;
    told.levels = b.out.levels;

    if (!b.canvas)
        return;
    // Labels do not wrap: the reason (which names files) gets a line of its own, in a size
    // that holds a long path across a phone's width.
    GameObject& note =
        Widgets::Element(b.scene, "SaveProblemNote", *b.canvas, Widgets::TopBand(100, 8));
    // Over the top bar's labels: a backing keeps the note readable.
    Widgets::Picture(b.scene, "Backing", note, Widgets::Fill(), "", {0, 0, 0, 0.85f})
        .raycastTarget = false;
    auto& watch = b.scene.CreateObjectWith<SaveWatch>("SaveWatch");
    watch.band = note;
    watch.title = Widgets::Label(b.scene, "Title", note, Widgets::Span({0, 0.5f}, {1, 1}), "", 34,
                                 Look::gold);
    watch.reason = Widgets::Label(b.scene, "Reason", note, Widgets::Span({0, 0}, {1, 0.5f}), "", 20,
                                  Look::gold);
    note.SetActive(false);
}

}  // namespace Vorn::App
