// The editor's notice panel, a pop-up of the game: where a shared file went, with buttons to
// open its folder in the file manager and to copy its path; or why a share failed, or why a
// level file was not imported, with Close alone.
//
// It hears the desktop share sheet's `onShared` and the share manager's `onShareFailed`
// itself. The sheet belongs to the context and outlives the scene: the handlers are the
// component's own, so a sheet that reports after the scene is gone calls nothing.
//
// Labels draw one line each, so a message is broken over `lines` (see WrapText),
// `lineChars` characters at most. Close gives the keyboard focus back to the button that had
// it before the panel showed (the share button that asked, on a panel still open below).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/sdk/DesktopShareSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class AnimatedPanel;
class NativeShareManager;

namespace Vorn::Platform {
class FocusNavigator;
}

namespace Vorn::App {

class NoticePanel : public Platform::Component {
public:
    Platform::Ref<AnimatedPanel> panel;
    Platform::Ref<Platform::Text> title;
    std::vector<Platform::Ref<Platform::Text>> lines;
    size_t lineChars = 34;
    // What a folder button did ("Path copied").
    Platform::Ref<Platform::Text> feedback;
    Platform::Ref<Platform::Button> openFolderButton;
    Platform::Ref<Platform::Button> copyPathButton;
    Platform::Ref<Platform::Button> closeButton;
    Platform::Ref<NativeShareManager> share;
    Platform::Ref<Platform::FocusNavigator> focus;

    void ShowShared(const Platform::DesktopShareSheet::Shared& shared);
    void ShowFailure(const std::string& reason);
    void ShowMessage(const std::string& heading, const std::string& message);

    void OpenFolder();
    void CopyPath();
    void Close();
    // The share on show, if the panel shows one.
    const std::optional<Platform::DesktopShareSheet::Shared>& shown() const { return shown_; }
    // The message as it is shown, one line each.
    std::vector<std::string> shownLines() const;

protected:
    void Awake() override;

private:
    void Show(const std::string& heading, const std::string& message, bool folder);

    std::optional<Platform::DesktopShareSheet::Shared> shown_;
    Platform::Ref<Platform::Button> returnFocus_;
};

}  // namespace Vorn::App
