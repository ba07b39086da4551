// This frame's input, as the backend read it: the primary pointer (mouse or first finger),
// touches with their phases, the back key and the keyboard. Positions are in pixels, in the
// same pixel space as the screen size that cameras and canvases use, origin bottom left.
//
// The backend writes it at the start of every frame (BeginFrame, then the events); game
// code only reads it, through Input::current().
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Vector.h"

namespace Vorn::Platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

// Keys the game names; the backend maps its own key codes onto these.
enum class Key {
    None,
    Left,
    Right,
    Up,
    Down,
    Tab,
    Enter,
    Space,
    Escape,
    R,
    Back,
    PageUp,
    PageDown,
    I,
    C,
    H,
    Count
};

class Input {
public:
    static Input& current();

    Vector2 mousePosition() const { return mousePosition_; }
    // Whether a pointer was ever seen over the window: a phone's screen, or a window the
    // mouse never entered, shows no hover.
    bool pointerSeen() const { return pointerSeen_; }
    bool GetMouseButton(int button) const { return Bit(held_, button); }
    bool GetMouseButtonDown(int button) const { return Bit(down_, button); }
    bool GetMouseButtonUp(int button) const { return Bit(up_, button); }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }

    bool GetKeyDown(Key key) const { return Bit(keysDown_, static_cast<int>(key)); }
    bool GetKey(Key key) const { return Bit(keysHeld_, static_cast<int>(key)); }
    bool shiftHeld() const { return shift_; }
    // Escape on desktops, the system back button on phones.
    bool backKeyDown() const { return GetKeyDown(Key::Escape) || GetKeyDown(Key::Back); }
    // One press of the back key goes back one step: the first to act on it takes it, and
    // later readers this frame see it taken. True when the key went down and was free.
    bool TakeBackKey() {
        if (!backKeyDown() || backTaken_)
            return false;
        backTaken_ = true;
        return true;
    }
    bool backKeyTaken() const { return backTaken_; }
    // Files dropped onto the window this frame, as full paths in the order they came.
    const std::vector<std::string>& droppedFiles() const { return droppedFiles_; }

    // Backend side.
    void BeginFrame();
    void PointerMoved(Vector2 position) {
        mousePosition_ = position;
        pointerSeen_ = true;
    }
    void PointerPressed(int button);
    void PointerReleased(int button);
    void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    void KeyPressed(Key key);
    void KeyReleased(Key key);
    void ShiftHeld(bool held) { shift_ = held; }
    void FileDropped(std::string path) { droppedFiles_.push_back(std::move(path)); }

private:
    bool backTaken_ = false;
    static bool Bit(unsigned mask, int bit) {
        return bit >= 0 && bit < 32 && (mask & (1u << bit)) != 0;
    }

    Vector2 mousePosition_;
    bool pointerSeen_ = false;
    unsigned held_ = 0;
    unsigned down_ = 0;
    unsigned up_ = 0;
    unsigned keysHeld_ = 0;
    unsigned keysDown_ = 0;
    bool shift_ = false;
    std::vector<Touch> touches_;
    std::vector<std::string> droppedFiles_;
};

}  // namespace Vorn::Platform
