#pragma once

#include <memory>

namespace velmo {

// Tells, without waiting, whether the X server has dealt with everything the
// application sent it up to a moment: whether it has read a frame out of a
// window's shared-memory image yet. Qt waits for the server before every
// paint into such an image (a round trip that parks the GUI thread and wakes
// Qt's X reader thread, every frame); a frame drawn straight into the image
// only needs to know the server is not behind, which this asks once a frame
// and reads back later.
class DisplayFence {
public:
    // None unless the application talks to an X server through shared-memory
    // window images, the only case in which frames may be drawn straight
    // into them and flushed.
    static std::unique_ptr<DisplayFence> create();
    ~DisplayFence();
    DisplayFence(const DisplayFence &) = delete;
    DisplayFence &operator=(const DisplayFence &) = delete;

    // Marks what has been sent so far (a frame just flushed).
    void arm();
    // True once the server has handled everything sent before the last arm().
    bool isPassed();

private:
    struct State;
    explicit DisplayFence(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

} // namespace velmo
