// What the player is told about saved data. A line across the top of every screen when the
// preferences store cannot save this run (a file that cannot be written, another copy of the
// game on the same data folder): the player learns it before the first win rather than
// after; nothing is shown while saving works. And a notice at launch when saved data could
// not be read and was kept aside (progress and settings, or the player's levels): the fresh
// start that follows would otherwise look like lost work.
#include "app/SceneBuild.h"

#include "app/NoticePanel.h"
#include "platform/core/Context.h"
#include "platform/storage/Preferences.h"

namespace Vorn::App {

using Platform::GameObject;

namespace {

const Platform::Preferences* Store() {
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

}  // namespace

void BuildSaveProblemNote(SceneBuild& b) {
    auto& told = b.scene.CreateObjectWith<ReadProblemNotice>("ReadProblemNotice");
    told.notice = b.out.notice;
    told.levels = b.out.levels;

    const Platform::Preferences* store = Store();
    const std::string problem = store ? store->writeProblem() : std::string();
    if (problem.empty() || !b.canvas)
        return;
    // Labels do not wrap: the reason (which names files) gets a line of its own, in a size
    // that holds a long path across a phone's width.
    GameObject& note =
        Widgets::Element(b.scene, "SaveProblemNote", *b.canvas, Widgets::TopBand(100, 8));
    Widgets::Label(b.scene, "Title", note, Widgets::Span({0, 0.5f}, {1, 1}),
                   "progress cannot be saved", 34, Look::gold);
    Widgets::Label(b.scene, "Reason", note, Widgets::Span({0, 0}, {1, 0.5f}), problem, 20,
                   Look::gold);
}

}  // namespace Vorn::App
