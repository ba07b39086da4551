/*
 * Turns share results and plain messages into one pop-up. Each of the three entry points first
 * sets or clears `shown_`, then hands its text to Show, which fills the labels and opens the
 * panel. OpenFolder and CopyPath act on `shown_` and do nothing without it. Show and Close share
 * `returnFocus_`.
 */
#include "app/NoticePanel.h"

#include "app/TextWrap.h"
#include "editor/NativeShareManager.h"
#include "platform/ui/FocusNavigator.h"
#include "ui/AnimatedPanel.h"

namespace Vorn::App {

using Platform::DesktopShareSheet;

void NoticePanel::Awake() {
    if (auto* sheet = dynamic_cast<DesktopShareSheet*>(Platform::ShareSheet::defaultInstance()))
        sheet->onShared.Add(this, &NoticePanel::ShowShared);
    if (share)
        share->onShareFailed.Add(this, &NoticePanel::ShowFailure);
}

void NoticePanel::ShowShared(const DesktopShareSheet::Shared& shared) {
    shown_ = shared;
    Show("Shared", "Written to the Shared folder:\n" + shared.file.string(), true);
}

void NoticePanel::ShowFailure(const std::string& reason) {
    shown_.reset();
    Show("Not shared", reason, false);
}

void NoticePanel::ShowMessage(const std::string& heading, const std::string& message) {
    shown_.reset();
    Show(heading, message, false);
}

void NoticePanel::Show(const std::string& heading, const std::string& message, bool folder) {
    if (title)
        title->text(heading);
    const std::vector<std::string> wrapped = WrapText(message, lineChars, lines.size());
    // Rows past the end of the message are blanked: with three wrapped lines and five labels, the
    // last two lose what an earlier, longer notice left there.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i])
            lines[i]->text(i < wrapped.size() ? wrapped[i] : "");
    }
    if (feedback)
        feedback->text("");
    for (Platform::Button* button : {openFolderButton.get(), copyPathButton.get()}) {
        if (button)
            button->gameObject().SetActive(folder);
    }
    if (!panel)
        return;
    // Walks up the focused button's parents to see whether it lies inside this panel. If it does,
    // as when a second notice replaces an open one, the button remembered earlier is kept, so
    // Close does not return the focus to the panel itself.
    if (Platform::Button* focused = focus ? focus->focused() : nullptr) {
        bool own = false;
        for (auto* object = &focused->gameObject(); object && !own; object = object->parent())
            own = object == &panel->gameObject();
        if (!own)
            returnFocus_ = *focused;
    }
    panel->Show();
}

void NoticePanel::Close() {
    if (panel)
        panel->Hide(false);
    if (focus && returnFocus_)
        focus->Focus(returnFocus_.get());
    // Forgotten here because Show leaves it untouched when nothing is focused, and a later Close
    // would then jump to an old button.
    returnFocus_ = nullptr;
}

std::vector<std::string> NoticePanel::shownLines() const {
    std::vector<std::string> shown;
    for (const auto& line : lines) {
        if (line && !line->text().empty())
            shown.push_back(line->text());
    }
    return shown;
}

void NoticePanel::OpenFolder() {
    if (!shown_)
        return;
    const bool opened = DesktopShareSheet::OpenFolder(*shown_);
    if (feedback)
        // The system only says that it took the request, not that a file manager showed.
        feedback->text(opened ? "Asked the system to open the folder"
                              : "The folder could not be opened");
}

void NoticePanel::CopyPath() {
    if (!shown_)
        return;
    const bool copied = DesktopShareSheet::CopyPath(*shown_);
    if (feedback)
        feedback->text(copied ? "Path copied" : "The path could not be copied");
}

}  // namespace Vorn::App
