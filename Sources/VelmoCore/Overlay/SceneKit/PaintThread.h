#pragma once

#include <functional>

namespace velmo {

// The one thread that paints the scenes' frames. It is a thread of Qt's own
// pool, held for as long as frames keep coming: painting there runs in one
// pass (on the GUI thread Qt splits every large fill and blend across its
// pool and waits for it), and always on the same thread, so the font and
// glyph caches that Qt keeps per thread are made once.
class PaintThread {
public:
    // Runs `job` on the paint thread and returns when it is done; the caller
    // waits, so what the job touches is never used from two threads at once.
    // Runs it on the calling thread when the pool has no thread to give.
    static void run(const std::function<void()> &job);
};

} // namespace velmo
