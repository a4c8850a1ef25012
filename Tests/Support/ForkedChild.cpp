/*
 * Runs a function in a forked process under tighter limits and brings its bytes back through a
 * pipe. The child applies the limits before the body, writes the result and exits; the parent
 * reads to the end and only then collects the exit status. A failed pipe, fork, limit or write, or
 * a crash, gives the same failure text.
 */
#include "ForkedChild.h"

#include <cerrno>
#include <csignal>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velmo::test {

namespace {

bool dropPermissionOverrides()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    // Version 3 of the capability interface spreads the bits over two 32-bit words. CAP_FOWNER is
    // 3, so it clears bit 3 of word 0. Only the effective set is reduced.
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        data[capability / 32].effective &= ~(1u << (capability % 32));
    return ::syscall(SYS_capset, &header, data) == 0;
}

bool applyLimits(const ChildLimits &limits)
{
    if (limits.withoutPermissionOverride && !dropPermissionOverrides())
        return false;
    if (limits.fileSizeLimit >= 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
            return false;
        // The soft limit only: the child may lift it again, as when space is freed.
        limit.rlim_cur = rlim_t(limits.fileSizeLimit);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return false;
    }
    return true;
}

} // namespace

QByteArray runInChild(const ChildLimits &limits, const std::function<QByteArray()> &body)
{
    const QByteArray failed = "<child failed>";
    int channel[2];
    if (::pipe(channel) != 0)
        return failed;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return failed;
    }
    if (child == 0) {
        ::close(channel[0]);
        if (!applyLimits(limits))
            ::_exit(2);
        const QByteArray result = body();
        // A pipe may take only part of the data at once, so the loop goes on from what was sent.
        for (qsizetype sent = 0; sent < result.size();) {
            const ssize_t n = ::write(channel[1], result.constData() + sent, size_t(result.size() - sent));
            if (n <= 0)
                ::_exit(3);
            sent += n;
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray result;
    char buffer[4096];
    // Read returns 0 only when every write end is closed, which is why the parent closes its own
    // first. Reading must also come before waitpid: a child with more output than the pipe holds
    // would block in write while the parent waited for its exit.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        result.append(buffer, n);
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal counts as failed, and bytes it had already sent are discarded.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : failed;
}

} // namespace velmo::test
