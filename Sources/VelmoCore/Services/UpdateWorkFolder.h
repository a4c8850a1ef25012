#pragma once

#include <QString>

#include <coroutine>

namespace velmo {

// The private folder of one installation: "VelmoUpdate-" and a fresh UUID,
// readable and writable by the user alone, holding the archive and
// whatever the installer unpacks.
namespace UpdateWorkFolder {

// Makes it inside `parent` (made first when missing). Throws
// std::runtime_error when it cannot.
QString create(const QString &parent);
// Removes it with everything inside; failures are ignored. Blocks: freeing
// a large archive can take the file system tens of milliseconds.
void remove(const QString &path);

// `co_await removal(path)` removes it on a pool thread and goes on on the
// event loop's thread once it is gone.
struct Removal {
    QString path;

    bool await_ready() const noexcept { return path.isEmpty(); }
    void await_suspend(std::coroutine_handle<> waiter) const;
    void await_resume() const noexcept {}
};
inline Removal removal(const QString &path)
{
    return Removal{path};
}

} // namespace UpdateWorkFolder

} // namespace velmo
