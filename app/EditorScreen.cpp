// The level editor: the board of the level being edited, painted by taps, with the tools
// around it. Above the board (left of it in landscape): the way back, the level and its
// steps, the tile kind with its palette, the layer and the add or erase switch, the verdict
// and what the last command did. Below it (right of it): the board size, the move count,
// the level commands, sharing (the levels, or a screenshot of the board) and test play. Over
// the screen the palette and the question before unsaved edits are lost; over every screen
// the notice panel of sharing and importing, which a level file dropped on the window may
// also open.
#include "app/SceneBuild.h"

#include <utility>

#include "ads/AdBannerUIAdaptive.h"
#include "app/BoardFraming.h"
#include "app/EditorScreenLayout.h"
#include "app/EditorSession.h"
#include "app/EditorVerdict.h"
#include "app/GameScreenLayout.h"
#include "app/LevelDrop.h"
#include "app/NoticePanel.h"
#include "app/ProceduralArt.h"
#include "app/ScreenShape.h"
#include "app/Screens.h"
#include "editor/NativeShareManager.h"
#include "editor/TileMapEditor.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/FocusOnEnable.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/AnimatedPanel.h"
#include "ui/SlidePanel.h"

namespace Vorn::App {

using Platform::Button;
using Platform::GameObject;
using Platform::Image;
using Platform::Ref;
using Platform::Text;
using Widgets::At;
using Widgets::Element;
using Widgets::Fill;
using Widgets::Label;
using Widgets::Picture;
using Widgets::Span;

namespace {

constexpr float toolCaption = 38;
constexpr int verdictLineCount = 5;
constexpr int noticeLines = 6;

struct EditorBuild {
    SceneBuild& b;
    TileMapEditor& editor;
    EditorSession& session;
    EditorScreenLayout& layout;
};

// The screen above the ad banner: a column whose bottom padding follows the banner.
GameObject& BannerDock(SceneBuild& b, GameObject& screen) {
    GameObject& dock = Element(b.scene, "BottomDock", screen, Fill());
    auto& column = dock.AddComponent<Platform::VerticalLayoutGroup>();
    column.childControlWidth = true;
    column.childControlHeight = true;
    auto& banner = dock.AddComponent<Core::AdsSystem::AdBannerUIAdaptive>();
    banner.verticalLayoutGroup = column;
    banner.max = 2000;
    return Element(b.scene, "Body", dock, Fill());
}

// A cell of a tool panel whose children share it side by side.
GameObject& ToolCell(EditorBuild& e, EditorScreenLayout::Panel& panel, GameObject& parent,
                     const char* name, bool row = true) {
    GameObject& cell = Element(e.b.scene, name, parent, Fill());
    if (row) {
        auto& layout = cell.AddComponent<Platform::HorizontalLayoutGroup>();
        layout.spacing = 12;
        layout.childControlWidth = true;
        layout.childControlHeight = true;
    }
    panel.cells.emplace_back(Platform::RectTransform::On(cell));
    return cell;
}

Button& Tool(EditorBuild& e, const char* name, GameObject& cell, const char* caption,
             Color color = Look::quiet) {
    Button& button = Control(e.b, name, cell, Fill(), caption, color);
    Widgets::CaptionOf(button).fontSize = toolCaption;
    return button;
}

template <class Action>
void OnClick(Button& button, Ref<EditorSession> session, Action action) {
    button.onClick.Add([session, action] {
        if (session)
            (session.get()->*action)();
    });
}

struct Stepper {
    Button& less;
    Button& more;
    Text& value;
};

// "Width  -  6  +": a caption, the two steps and the value between them.
Stepper MakeStepper(EditorBuild& e, GameObject& cell, const char* caption) {
    Label(e.b.scene, "Caption", cell, Fill(), caption, toolCaption, Look::muted);
    Button& less = Tool(e, "Less", cell, "-");
    Text& value = Label(e.b.scene, "Value", cell, Fill(), "", Look::bodySize + 6, Look::text);
    Button& more = Tool(e, "More", cell, "+");
    Widgets::CaptionOf(less).fontSize = Look::valueSize;
    Widgets::CaptionOf(more).fontSize = Look::valueSize;
    return {less, more, value};
}

template <class Step>
void OnStep(Button& button, Ref<TileMapEditor> editor, Step step) {
    button.onClick.Add([editor, step] {
        if (editor)
            step(*editor);
    });
}

// The palette: a card over the screen with one entry per tile kind, built by the editor
// from its template as it wakes. Choosing an entry closes it.
void BuildPalette(EditorBuild& e, GameObject& screen) {
    SceneBuild& b = e.b;
    GameObject& root = Element(b.scene, "Palette", screen, Fill());
    // Over the tools and the board: a tap beside the card neither paints nor presses.
    Picture(b.scene, "Backdrop", root, Fill(), "", Look::shade);
    Image& card = Picture(b.scene, "Card", root, At({0.5f, 0.5f}, {}, {940, 620}), Pictures::panel,
                          Look::card);
    Title(b, card.gameObject(), "Choose a tile");
    GameObject& entries =
        CentredRow(b, "Entries", card.gameObject(), At({0.5f, 0.5f}, {0, 10}, {880, 240}), 24);
    GameObject& row = ButtonRow(b, card.gameObject(), At({0.5f, 0}, {0, 110}, {820, 140}));
    Button& close =
        Control(b, "Close", row, At({0.5f, 0.5f}, {}, {300, 130}), "Close", Look::quiet);
    close.onClick.Add([palette = Ref<GameObject>(root)] {
        if (palette)
            palette->SetActive(false);
    });
    root.AddComponent<Platform::FocusOnEnable>().button = close;
    root.SetActive(false);

    TileMapEditor& editor = e.editor;
    editor.panelSelect = root;
    editor.selectTileParent = entries;
    editor.selectTilePrefab = {
        "PaletteEntry", [&scene = b.scene](GameObject& entry) {
            Widgets::Place(entry, At({0.5f, 0.5f}, {}, {190, 230}));
            auto& frame = entry.AddComponent<Image>();
            frame.sprite = Pictures::button;
            frame.color = Look::quiet;
            entry.AddComponent<Button>();
            Picture(scene, "Picture", entry, At({0.5f, 1}, {0, -85}, {120, 120}), "", Look::text)
                .raycastTarget = false;
            Label(scene, "Name", entry, At({0.5f, 0}, {0, 42}, {180, 50}), "", 32, Look::text);
        }};
    b.out.palette = root;
    b.out.paletteEntries = entries;
    b.out.closePaletteButton = close;
}

// Above the board: back, the level and its steps, the tile kind, the layer and the mode, the
// verdict and the last command's word.
void BuildFirstPanel(EditorBuild& e, GameObject& body) {
    SceneBuild& b = e.b;
    GameScene& out = b.out;
    auto& panel = e.layout.first;
    Image& face = Picture(b.scene, "LevelTools", body, Fill(), Pictures::panel, Look::bar);
    panel.rect = face.rectTransform();
    GameObject& tools = face.gameObject();
    const Ref<EditorSession> session(e.session);

    GameObject& level = ToolCell(e, panel, tools, "Level");
    Button& back = Tool(e, "Back", level, "Back");
    back.onClick.Add([session, screens = out.screens] {
        if (session) {
            session->AskFirst([screens] {
                if (screens)
                    screens->ShowHome();
            });
        }
    });
    e.session.levelText = Label(b.scene, "Number", level, Fill(), "", toolCaption, Look::text);

    GameObject& steps = ToolCell(e, panel, tools, "Steps");
    Button& previous = Tool(e, "Previous", steps, "Prev");
    Button& next = Tool(e, "Next", steps, "Next");
    Button& added = Tool(e, "New", steps, "New");
    OnClick(previous, session, &EditorSession::PreviousLevel);
    OnClick(next, session, &EditorSession::NextLevel);
    OnClick(added, session, &EditorSession::NewLevel);

    // The current tile kind: its picture and name; the editor binds the press to the palette.
    GameObject& kind = ToolCell(e, panel, tools, "Tile", false);
    Button& tile = Tool(e, "TileButton", kind, "");
    Text& name = Widgets::CaptionOf(tile);
    Widgets::Place(name.gameObject(), Span({0.3f, 0}, {1, 1}));
    Image& picture = Picture(b.scene, "Picture", tile.gameObject(), At({0.16f, 0.5f}, {}, {84, 84}),
                             "", Look::text);
    picture.raycastTarget = false;
    e.editor.selectedTileButton = tile;
    e.editor.selectedTileImage = picture;
    e.editor.selectedTileName = name;

    GameObject& paint = ToolCell(e, panel, tools, "Paint");
    Button& layer = Tool(e, "Layer", paint, "Board tiles");
    Button& mode = Tool(e, "Mode", paint, "Add");
    const Ref<TileMapEditor> editor(e.editor);
    layer.onClick.Add([editor, caption = Ref<Text>(Widgets::CaptionOf(layer))] {
        if (!editor)
            return;
        editor->editBack(!editor->editBack());
        if (caption)
            caption->text(editor->editBack() ? "Floor cells" : "Board tiles");
    });
    mode.onClick.Add([editor, caption = Ref<Text>(Widgets::CaptionOf(mode))] {
        if (!editor)
            return;
        editor->addOrClear(!editor->addOrClear());
        if (caption)
            caption->text(editor->addOrClear() ? "Add" : "Erase");
    });

    GameObject& notes = ToolCell(e, panel, tools, "Notes", false);
    // Placed by the layout: two verdict lines above the status in portrait, all of them in
    // landscape's taller cell.
    std::vector<Ref<Text>> verdictLines;
    for (int i = 0; i < verdictLineCount; ++i) {
        verdictLines.emplace_back(Label(b.scene, i == 0 ? "Verdict" : "VerdictMore", notes, Fill(),
                                        i == 0 ? "Verdict: not checked" : "", toolCaption - 6,
                                        Look::muted));
        e.layout.noteLines.emplace_back(verdictLines.back()->rectTransform());
    }
    Text& verdict = *verdictLines.front();
    Text& status = Label(b.scene, "Status", notes, Fill(), "", toolCaption - 6, Look::text);
    e.layout.noteLines.emplace_back(status.rectTransform());
    auto& judge = notes.AddComponent<EditorVerdict>();
    judge.session = e.session;
    judge.editor = e.editor;
    judge.levels = out.levels;
    judge.rules = out.rules;
    judge.search = out.hintSearch;
    judge.lines = verdictLines;
    out.editorJudge = judge;
    e.session.verdict = judge;
    e.session.status = status;

    out.editorBackButton = back;
    out.editorLevel = e.session.levelText;
    out.previousLevelButton = previous;
    out.nextLevelButton = next;
    out.newLevelButton = added;
    out.tileButton = tile;
    out.layerButton = layer;
    out.modeButton = mode;
    out.editorVerdict = verdict;
    out.editorStatus = status;
}

// Below the board: the board size, the move count, the level commands, sharing and test play.
void BuildSecondPanel(EditorBuild& e, GameObject& body) {
    SceneBuild& b = e.b;
    GameScene& out = b.out;
    auto& panel = e.layout.second;
    Image& face = Picture(b.scene, "BoardTools", body, Fill(), Pictures::panel, Look::bar);
    panel.rect = face.rectTransform();
    GameObject& tools = face.gameObject();
    const Ref<TileMapEditor> editor(e.editor);
    const Ref<EditorSession> session(e.session);

    const Stepper width = MakeStepper(e, ToolCell(e, panel, tools, "Width"), "Width");
    const Stepper height = MakeStepper(e, ToolCell(e, panel, tools, "Height"), "Height");
    const Stepper moves = MakeStepper(e, ToolCell(e, panel, tools, "Moves"), "Moves");
    OnStep(width.less, editor, [](TileMapEditor& ed) { ed.MapSizePreviousX(); });
    OnStep(width.more, editor, [](TileMapEditor& ed) { ed.MapSizeNextX(); });
    OnStep(height.less, editor, [](TileMapEditor& ed) { ed.MapSizePreviousY(); });
    OnStep(height.more, editor, [](TileMapEditor& ed) { ed.MapSizeNextY(); });
    // A level needs at least no moves; the editor itself would count on below that.
    OnStep(moves.less, editor, [](TileMapEditor& ed) {
        if (ed.countBubbles > 0)
            ed.AddBubbles(-1);
    });
    OnStep(moves.more, editor, [](TileMapEditor& ed) { ed.AddBubbles(1); });
    e.editor.mapSizeXText = width.value;
    e.editor.mapSizeYText = height.value;
    e.editor.countBubblesText = moves.value;

    GameObject& commands = ToolCell(e, panel, tools, "Commands");
    Button& load = Tool(e, "Load", commands, "Load");
    Button& clear = Tool(e, "Clear", commands, "Clear");
    Button& save = Tool(e, "Save", commands, "Save", Look::accent);
    OnClick(load, session, &EditorSession::Load);
    OnClick(clear, session, &EditorSession::Clear);
    OnClick(save, session, &EditorSession::Save);

    // The level list, or a picture of the board as it looks.
    GameObject& sharing = ToolCell(e, panel, tools, "Sharing");
    Button& shared = Tool(e, "Share", sharing, "Share");
    Button& screenshot = Tool(e, "Screenshot", sharing, "Screenshot");
    GameObject& play = ToolCell(e, panel, tools, "Play");
    Button& test = Tool(e, "TestPlay", play, "Test play", Look::accent);
    OnClick(shared, session, &EditorSession::Share);
    screenshot.onClick.Add(out.share.get(), &NativeShareManager::ShareScreenShot);
    OnClick(test, session, &EditorSession::TestPlay);

    out.widthButtons = {Ref<Button>(width.less), Ref<Button>(width.more)};
    out.heightButtons = {Ref<Button>(height.less), Ref<Button>(height.more)};
    out.movesButtons = {Ref<Button>(moves.less), Ref<Button>(moves.more)};
    out.editorWidth = width.value;
    out.editorHeight = height.value;
    out.editorMoves = moves.value;
    out.loadButton = load;
    out.clearButton = clear;
    out.saveButton = save;
    out.shareButton = shared;
    out.screenshotButton = screenshot;
    out.testPlayButton = test;
}

// The question before unsaved edits are lost, with the safe answer focused.
void BuildUnsavedQuestion(EditorBuild& e, GameObject& screen) {
    SceneBuild& b = e.b;
    const PanelParts parts = PanelFrame(b, screen, "UnsavedPanel", {900, 560});
    Title(b, parts.card, "Unsaved changes");
    // The session says what the answer would leave out: the edits, a new level, or, for
    // sharing, what the shared file would lack.
    Text& note = Label(b.scene, "Note", parts.card, At({0.5f, 0.5f}, {0, 40}, {840, 80}),
                       "The edits to this level are not saved.", Look::bodySize - 4, Look::muted);
    GameObject& row = ButtonRow(b, parts.card, At({0.5f, 0}, {0, 140}, {820, 160}));
    const Widgets::Placement face = At({0.5f, 0.5f}, {}, {250, 140});
    Button& save = Control(b, "Save", row, face, "Save", Look::accent);
    Button& discard = Control(b, "Discard", row, face, "Discard", Look::quiet);
    Button& cancel = Control(b, "Cancel", row, face, "Cancel", Look::quiet);
    const Ref<EditorSession> session(e.session);
    OnClick(save, session, &EditorSession::SaveAndGoOn);
    OnClick(discard, session, &EditorSession::DiscardAndGoOn);
    OnClick(cancel, session, &EditorSession::StayHere);
    parts.panel.onShow.Add([focus = b.out.focus, cancel = Ref<Button>(cancel)] {
        if (focus)
            focus->Focus(cancel.get());
    });
    e.session.question = parts.panel;
    e.session.questionNote = note;
    e.session.discardCaption = Widgets::CaptionOf(discard);
    e.session.focus = b.out.focus;
    b.out.unsavedPanel = parts.panel;
    b.out.unsavedSaveButton = save;
    b.out.unsavedDiscardButton = discard;
    b.out.unsavedCancelButton = cancel;
}

// Over every screen, as a dropped file may arrive on any of them.
void BuildNoticePanel(SceneBuild& b, NativeShareManager& share) {
    const PanelParts parts = PanelFrame(b, *b.canvas, "NoticePanel", {960, 860});
    GameObject& card = parts.card;
    // Awake and listening from the start, while the panel itself is hidden.
    auto& notice = b.scene.CreateObjectWith<NoticePanel>("Notices");
    notice.panel = parts.panel;
    notice.share = share;
    notice.title = Title(b, card, "");
    for (int i = 0; i < noticeLines; ++i) {
        notice.lines.emplace_back(
            Label(b.scene, "Line", card,
                  At({0.5f, 0.5f}, {0, 200.0f - 62.0f * static_cast<float>(i)}, {900, 60}), "",
                  Look::bodySize - 6, Look::text));
    }
    notice.feedback = Label(b.scene, "Feedback", card, At({0.5f, 0}, {0, 250}, {900, 60}), "",
                            Look::bodySize - 6, Look::accent);
    GameObject& row = ButtonRow(b, card, At({0.5f, 0}, {0, 130}, {900, 140}));
    const Widgets::Placement face = At({0.5f, 0.5f}, {}, {270, 130});
    Button& open = Control(b, "OpenFolder", row, face, "Open folder", Look::accent);
    Button& copy = Control(b, "CopyPath", row, face, "Copy path", Look::quiet);
    Button& close = Control(b, "Close", row, face, "Close", Look::quiet);
    for (Button* button : {&open, &copy, &close})
        Widgets::CaptionOf(*button).fontSize = toolCaption + 2;
    open.onClick.Add(&notice, &NoticePanel::OpenFolder);
    copy.onClick.Add(&notice, &NoticePanel::CopyPath);
    close.onClick.Add(&notice, &NoticePanel::Close);
    notice.focus = b.out.focus;
    parts.panel.onShow.Add([focus = b.out.focus, close = Ref<Button>(close)] {
        if (focus)
            focus->Focus(close.get());
    });
    notice.openFolderButton = open;
    notice.copyPathButton = copy;
    notice.closeButton = close;
    b.out.notice = notice;
}

// The screen's coming and going: the edit, and which tools frame the board.
void BindArrival(EditorBuild& e) {
    GameScene& out = e.b.out;
    const auto give = [framing = out.framing, shape = out.shape](auto* to, auto* from) {
        if (from)
            from->framing = nullptr;
        if (to) {
            to->framing = framing;
            to->Apply(shape && shape->landscape());
        }
    };
    out.editorScreen->panelEvents.onSelectStarted.Add([give, editorLayout = out.editorLayout,
                                                       gameLayout = out.gameLayout,
                                                       session = out.editing] {
        give(editorLayout.get(), gameLayout.get());
        if (session)
            session->Enter();
    });
    out.editorScreen->panelEvents.onUnSelectStarted.Add([give, editorLayout = out.editorLayout,
                                                         gameLayout = out.gameLayout,
                                                         session = out.editing] {
        if (session)
            session->Leave();
        give(gameLayout.get(), editorLayout.get());
    });
    if (ScreenShape* shape = out.shape.get())
        shape->onShape.Add(&e.layout, &EditorScreenLayout::Apply);
}

}  // namespace

void BuildEditorScreen(SceneBuild& b, GameObject& screen) {
    GameScene& out = b.out;
    GameObject& body = BannerDock(b, screen);
    auto& layout = body.AddComponent<EditorScreenLayout>();
    layout.body = Platform::RectTransform::On(body);
    layout.margin = Look::margin;

    // The editor reads the pointer through the board camera, on whose object it sits.
    NativeShareManager& share = ShareManager(b);
    auto& editor = out.camera->gameObject().AddComponent<TileMapEditor>();
    editor.levelManager = out.levels;
    editor.nativeShare = share;
    // Taps put tiles until the author switches to erasing.
    editor.addOrClear(true);

    auto& session = b.scene.CreateObjectWith<EditorSession>("EditorSession");
    session.editor = editor;
    session.levels = out.levels;
    session.game = out.game;
    session.starter = out.starter;
    session.screens = out.screens;

    out.editor = editor;
    out.editing = session;
    out.editorLayout = layout;

    EditorBuild e{b, editor, session, layout};
    BuildFirstPanel(e, body);
    BuildSecondPanel(e, body);
    BuildPalette(e, screen);
    BuildUnsavedQuestion(e, screen);
    layout.Apply(false);
    BindArrival(e);
    BuildNoticePanel(b, share);

    auto& drop = b.scene.CreateObjectWith<LevelDrop>("LevelDrop");
    drop.levels = out.levels;
    drop.session = session;
    drop.notice = out.notice;
    out.levelDrop = drop;
    out.screens->mainButtons.emplace_back(out.editorScreen, out.tileButton);
}

}  // namespace Vorn::App
