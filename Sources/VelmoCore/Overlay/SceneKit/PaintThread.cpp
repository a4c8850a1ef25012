#include "Overlay/SceneKit/PaintThread.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThreadPool>
#include <QWaitCondition>

#include <deque>

namespace velmo {

namespace {

// How long the held thread waits for the next frame before it goes back to
// the pool; frames come every few milliseconds while anything moves.
constexpr unsigned long kIdleMs = 1000;

struct Job {
    const std::function<void()> *work;
    bool done = false;
};

class Worker {
public:
    // The application waits for its pool's threads as it ends: the held one
    // lets go at once instead of after its idle time.
    void stop()
    {
        QMutexLocker lock(&m_mutex);
        m_stopping = true;
        m_wake.wakeAll();
    }

    void run(const std::function<void()> &work)
    {
        Job job{&work};
        QMutexLocker lock(&m_mutex);
        if (m_stopping) {
            lock.unlock();
            work();
            return;
        }
        m_queue.push_back(&job);
        if (!m_running) {
            if (!QThreadPool::globalInstance()->tryStart([this] { loop(); })) {
                m_queue.pop_back();
                lock.unlock();
                work();
                return;
            }
            m_running = true;
        }
        m_wake.wakeAll();
        while (!job.done)
            m_finished.wait(&m_mutex);
    }

private:
    void loop()
    {
        QMutexLocker lock(&m_mutex);
        while (true) {
            while (m_queue.empty()) {
                if (m_stopping || (!m_wake.wait(&m_mutex, kIdleMs) && m_queue.empty()) || m_stopping) {
                    m_running = false;
                    return;
                }
            }
            Job *job = m_queue.front();
            m_queue.pop_front();
            lock.unlock();
            (*job->work)();
            lock.relock();
            job->done = true;
            m_finished.wakeAll();
        }
    }

    QMutex m_mutex;
    QWaitCondition m_wake;
    QWaitCondition m_finished;
    std::deque<Job *> m_queue;
    bool m_running = false;
    bool m_stopping = false;
};

Worker &worker()
{
    static Worker instance;
    // Qt keeps font and glyph caches per thread until the thread ends; a pool
    // thread that is let go ends this soon after instead of half a minute
    // later, and the memory of an overlay's frames goes with it.
    static const bool shortLived = [] {
        QThreadPool::globalInstance()->setExpiryTimeout(2000);
        return true;
    }();
    Q_UNUSED(shortLived);
    static const bool stopsWithTheApplication = [] {
        qAddPostRoutine([] { worker().stop(); });
        return true;
    }();
    Q_UNUSED(stopsWithTheApplication);
    return instance;
}

} // namespace

void PaintThread::run(const std::function<void()> &job)
{
    worker().run(job);
}

} // namespace velmo
