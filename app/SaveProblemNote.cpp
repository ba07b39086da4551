// A line across the top of every screen when the preferences store cannot save this run (a
// file that cannot be written, another copy of the game on the same data folder): the player
// learns it before the first win rather than after. Nothing is shown while saving works.
#include "app/SceneBuild.h"

#include "platform/core/Context.h"
#include "platform/storage/Preferences.h"

namespace Vorn::App {

using Platform::GameObject;

void BuildSaveProblemNote(SceneBuild& b) {
    Platform::Context* context = Platform::Context::current();
    const Platform::Preferences* store = context ? context->preferences.get() : nullptr;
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
