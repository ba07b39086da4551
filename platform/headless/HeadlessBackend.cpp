/*
 * Replays scripted input into the engine once per poll and records outgoing requests, such as
 * links, clipboard texts and captures, for tests to read. One-off events are cleared after each
 * poll, while the pointer position, shift and touches persist until set again.
 */
#include "platform/headless/HeadlessBackend.h"

#include <fstream>

namespace Vorn::Platform {

namespace {
// A complete 1 x 1 PNG: one opaque black pixel.
constexpr unsigned char onePixelPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
    0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
    0xda, 0x63, 0x60, 0x60, 0x60, 0xf8, 0x0f, 0x00, 0x01, 0x04, 0x01, 0x00, 0x80, 0xbb,
    0xd1, 0x5b, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

std::string WritePng(const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out)
        out.write(reinterpret_cast<const char*>(onePixelPng), sizeof onePixelPng);
    // Closing flushes the buffer, so a write that fails only at that point is still caught by the
    // next test.
    if (out)
        out.close();
    if (!out)
        return path + ": cannot write the file";
    return {};
}
}  // namespace

void HeadlessBackend::PollInput(Input& input) {
    // Last frame's taps are released before new ones are pressed, so the same key can be tapped on
    // consecutive frames.
    for (Key key : heldKeys_)
        input.KeyReleased(key);
    heldKeys_.clear();
    if (pointer_)
        input.PointerMoved(*pointer_);
    // Presses follow the move, so they land at the new position, and precede releases, so a click
    // scripted within one frame arrives in order.
    for (int button : pressed_)
        input.PointerPressed(button);
    for (int button : released_)
        input.PointerReleased(button);
    for (Key key : keys_) {
        input.KeyPressed(key);
        heldKeys_.push_back(key);  // a scripted key is a tap: released on the next frame
    }
    input.ShiftHeld(shift_);
    input.SetTouches(touches_);
    for (std::string& path : dropped_)
        input.FileDropped(std::move(path));
    dropped_.clear();
    pressed_.clear();
    released_.clear();
    keys_.clear();
}

bool HeadlessBackend::OpenUrl(const char* url) {
    openedUrls_.emplace_back(url);
    return true;
}

bool HeadlessBackend::SetClipboardText(const std::string& text) {
    clipboard_.push_back(text);
    return true;
}

void HeadlessBackend::CaptureScreen(const std::string& path, CaptureDone done) {
    captures_.push_back(path);
    // A forced error skips the write altogether. An empty result means success.
    const std::string error = captureError_.empty() ? WritePng(path) : path + ": " + captureError_;
    if (done)
        done(error);
}

}  // namespace Vorn::Platform
