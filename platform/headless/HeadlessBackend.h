// The test backend: a manual clock, a scripted pointer and keyboard, a settable screen size,
// and no drawing. Scripted input is applied at the next frame's input phase, as a real
// backend's events would be. A screen capture writes a real PNG file (one black pixel, as
// nothing is drawn) before CaptureScreen returns, so tests can check the file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/input/Input.h"

namespace Vorn::Platform {

class HeadlessBackend : public Backend {
public:
    double Now() override { return now_; }
    void PollInput(Input& input) override;
    void Present(Scene&) override { ++presentedFrames_; }
    Vector2 screenSize() const override { return screenSize_; }
    bool quitRequested() const override { return quitRequested_; }
    bool appPaused() const override { return appPaused_; }
    void SetKeepScreenOn(bool on) override { keepScreenOn_ = on; }
    bool OpenUrl(const char* url) override;
    bool SetClipboardText(const std::string& text) override;
    void CaptureScreen(const std::string& path, CaptureDone done) override;

    // The clock.
    void Advance(double seconds) { now_ += seconds; }

    // The script, for the next frame.
    // Until a pointer is set the window has seen none, as on a phone.
    void SetPointer(Vector2 position) { pointer_ = position; }
    void PressPointer(int button = 0) { pressed_.push_back(button); }
    void ReleasePointer(int button = 0) { released_.push_back(button); }
    void PressKey(Key key) { keys_.push_back(key); }
    void SetShift(bool held) { shift_ = held; }
    void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    void DropFile(std::string path) { dropped_.push_back(std::move(path)); }
    void SetScreenSize(Vector2 size) { screenSize_ = size; }
    // Whether frames count as showing something new (they do unless told): with false, the
    // engine's restSeconds() tells how long a real loop would rest after each frame.
    void SetFramesChange(bool change) { framesChange_ = change; }
    bool frameChanged() const override { return framesChange_; }
    void RequestQuit() { quitRequested_ = true; }
    // The app sent to the background (true) and brought back (false).
    void SetAppPaused(bool paused) { appPaused_ = paused; }

    int presentedFrames() const { return presentedFrames_; }
    bool keepScreenOn() const { return keepScreenOn_; }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    const std::vector<std::string>& clipboard() const { return clipboard_; }
    // Paths of every capture asked for, written or not.
    const std::vector<std::string>& captures() const { return captures_; }
    // Later captures write nothing and report `error` ("" writes again).
    void FailCaptures(std::string error) { captureError_ = std::move(error); }

private:
    double now_ = 0;
    bool framesChange_ = true;
    std::optional<Vector2> pointer_;
    std::vector<int> pressed_;
    std::vector<int> released_;
    std::vector<Key> keys_;
    std::vector<Key> heldKeys_;
    bool shift_ = false;
    std::vector<Touch> touches_;
    Vector2 screenSize_{1080, 1920};
    bool quitRequested_ = false;
    bool appPaused_ = false;
    bool keepScreenOn_ = false;
    int presentedFrames_ = 0;
    std::vector<std::string> openedUrls_;
    std::vector<std::string> clipboard_;
    std::vector<std::string> captures_;
    std::string captureError_;
    std::vector<std::string> dropped_;
};

}  // namespace Vorn::Platform
