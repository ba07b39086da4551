// The editor's verdict on the level being edited, kept up to date as the author edits: whether
// it can be won with its move count (or that there is no ball to move), the most stars a win
// earns out of its star cells, the share of move sequences that win (the lower, the harder
// the level), the move counts it can be won with, and the first move of a winning line. The board
// is read back as the store would save it; a change starts a new search off the main thread (the
// hint search), which drops a stale one, so no frame waits and the verdict never describes an older
// board.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "levels/TileLevelData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Vorn {
class LevelManagerDatas;
class TileMapEditor;
}  // namespace Vorn
namespace Vorn::Game::Twinslide {
class BubblesController;
class HintSearch;
}  // namespace Vorn::Game::Twinslide

namespace Vorn::App {

class EditorSession;

class EditorVerdict : public Platform::Component {
public:
    Platform::Ref<EditorSession> session;
    Platform::Ref<TileMapEditor> editor;
    Platform::Ref<LevelManagerDatas> levels;
    Platform::Ref<Game::Twinslide::BubblesController> rules;
    Platform::Ref<Game::Twinslide::HintSearch> search;
    // The verdict, wrapped over as many lines as there are labels on show (the layout shows
    // more where the screen has room).
    std::vector<Platform::Ref<Platform::Text>> lines;
    // The most characters a line takes; fewer where the labels are narrower (a portrait
    // window), as many as their width holds at their font size.
    size_t lineLength = 46;
    // The verdict also lists which move counts up to this many beyond the level's own win.
    int extraCounts = 2;

    // The verdict for an answer of the search, as the label shows it.
    std::string Describe() const;
    // Whether `level` can be won, when the latest answer is about exactly that board and
    // decided it; none while it is being checked, or when the search gave up.
    std::optional<bool> CanBeWon(const TileLevelData& level) const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    size_t LineLength() const;
    std::vector<Platform::Text*> ShownLines() const;
    size_t ShownCount() const;
    void Answered();
    void Show(const std::string& text);

    std::optional<TileLevelData> asked_;
    uint64_t ticket_ = 0;
    std::string shown_;       // the verdict on show, before wrapping
    size_t wrappedAt_ = 0;    // the line length it was wrapped at
    size_t wrappedOver_ = 0;  // and the lines on show then
};

}  // namespace Vorn::App
