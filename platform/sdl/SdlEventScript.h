// Plays a script of real input events into SDL's event queue, frame by frame, so a test can
// drive the real binary exactly as a player would (the events go through the same input
// path as the mouse and keyboard). One command per line, "#" starts a comment:
//
//   at FRAME click X Y         a left click (press and release) at window point X, Y
//   at FRAME press X Y         the button going down, and "release X Y" going up
//   at FRAME move X Y          the pointer moving to X, Y (a drag between press and release)
//   at FRAME key NAME          a key tap: left, right, up, down, tab, return, escape, r,
//                              pageup, pagedown
//   at FRAME screenshot PATH   save the frame drawn after this one as a PNG
//   at FRAME quit              close the window
#pragma once

#include <string>
#include <vector>

namespace Vorn::Platform {

class SdlBackend;

class SdlEventScript {
public:
    // False with `error` naming the line when the script cannot be read.
    bool Load(const std::string& text, std::string& error);
    // Pushes the events due at `frame`.
    void Play(long frame, SdlBackend& backend);
    bool finished() const { return next_ >= commands_.size(); }

private:
    struct Command {
        long frame = 0;
        std::string verb;
        int x = 0;
        int y = 0;
        std::string argument;
    };
    std::vector<Command> commands_;
    size_t next_ = 0;
};

}  // namespace Vorn::Platform
