#pragma once

// A private X server (Xvfb) with an optional tray host (trayer), for running
// the built velmo as its own process and looking at its windows from outside.

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <functional>
#include <memory>
#include <unistd.h>

namespace velmo::test {

class XvfbSession {
public:
    XvfbSession() = default;
    XvfbSession(const XvfbSession &) = delete;
    XvfbSession &operator=(const XvfbSession &) = delete;
    ~XvfbSession() { stop(); }

    // Starts a server on a free display, and the tray host when asked. False
    // when Xvfb (or trayer) is missing or does not come up.
    bool start(bool withTray, int width = 1280, int height = 800) { return start(withTray, {QSize(width, height)}); }

    // One X screen of each size (Qt sees each as a screen of its own).
    bool start(bool withTray, const QList<QSize> &screens)
    {
        // The server picks a free display itself and names it on its standard
        // output once it accepts clients: no race with other sessions
        // starting at the same time.
        QStringList arguments{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp")};
        for (qsizetype i = 0; i < screens.size(); ++i)
            arguments << QStringLiteral("-screen") << QString::number(i)
                      << QStringLiteral("%1x%2x24").arg(screens[i].width()).arg(screens[i].height());
        m_xvfb = std::make_unique<QProcess>();
        m_xvfb->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_xvfb->start(QStringLiteral("Xvfb"), arguments);
        if (!m_xvfb->waitForStarted(5000))
            return false;
        QByteArray number;
        QDeadlineTimer deadline(20000);
        while (!number.endsWith('\n') && !deadline.hasExpired() && m_xvfb->state() == QProcess::Running) {
            m_xvfb->waitForReadyRead(100);
            number += m_xvfb->readAllStandardOutput();
        }
        if (!number.endsWith('\n')) {
            stopProcess(m_xvfb);
            return false;
        }
        m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        return !withTray || startTray();
    }

    // Starts the tray host (a panel with a notification area) on the display.
    bool startTray()
    {
        m_trayer = std::make_unique<QProcess>();
        m_trayer->setProcessEnvironment(environment());
        m_trayer->setStandardOutputFile(QProcess::nullDevice());
        m_trayer->setStandardErrorFile(QProcess::nullDevice());
        m_trayer->start(QStringLiteral("trayer"),
                        {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                         QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
                         QStringLiteral("--height"), QStringLiteral("24"), QStringLiteral("--SetDockType"),
                         QStringLiteral("true")});
        if (!m_trayer->waitForStarted(5000))
            return false;
        // The tray host's panel is up once its window is there.
        // A loaded machine (the whole suite runs in parallel) can take a while.
        if (!waitFor([&] { return !tool({QStringLiteral("search"), QStringLiteral("--classname"),
                                         QStringLiteral("trayer")}).isEmpty(); },
                     20000))
            return false;
        // Owning the tray selection follows the panel's mapping closely.
        QThread::msleep(200);
        return true;
    }

    void stopTray() { stopProcess(m_trayer); }

    void stop()
    {
        stopProcess(m_trayer);
        stopProcess(m_xvfb);
        m_display.clear();
    }

    const QString &display() const { return m_display; }

    // The caller's environment with this display and its own data, config and runtime folders.
    QProcessEnvironment environment(const QString &dataHome = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (!dataHome.isEmpty()) {
            env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), dataHome + QStringLiteral("/config"));
            const QString runtime = dataHome + QStringLiteral("/runtime");
            QDir().mkpath(runtime);
            QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        }
        return env;
    }

    // Runs xdotool (or another X tool) on this display; its output lines.
    QStringList tool(const QStringList &arguments, const QString &program = QStringLiteral("xdotool")) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(program, arguments);
        if (!process.waitForFinished(10000))
            return {};
        return QString::fromLocal8Bit(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

    // The ids of the visible windows named exactly `name`.
    QStringList visibleWindowsNamed(const QString &name) const
    {
        return tool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                     QStringLiteral("^") + name + QStringLiteral("$")});
    }

    // Whether velmo has an icon in the tray.
    bool trayIconShown() const { return !trayIconWindow().isEmpty(); }

    // The id of velmo's icon in the tray, or none: a small visible window of
    // its class (embedded windows are not found by name).
    QString trayIconWindow() const
    {
        const QStringList ids = tool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                      QStringLiteral("--classname"), QStringLiteral("^velmo$")});
        for (const QString &id : ids) {
            for (const QString &line : tool({QStringLiteral("getwindowgeometry"), id})) {
                const qsizetype at = line.indexOf(QStringLiteral("Geometry: "));
                if (at < 0)
                    continue;
                const QStringList size = line.mid(at + 10).trimmed().split(u'x');
                if (size.size() == 2 && size[0].toInt() > 0 && size[0].toInt() <= 64 && size[1].toInt() <= 64)
                    return id;
            }
        }
        return {};
    }

    bool screenshot(const QString &path) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
        return process.waitForFinished(20000) && process.exitCode() == 0;
    }

    // Polls `done` every 20 ms until it holds or `timeoutMs` passes.
    static bool waitFor(const std::function<bool()> &done, int timeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(20);
        }
        return true;
    }

private:
    static void stopProcess(std::unique_ptr<QProcess> &process)
    {
        if (!process)
            return;
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(3000)) {
                process->kill();
                process->waitForFinished(3000);
            }
        }
        process.reset();
    }

    std::unique_ptr<QProcess> m_xvfb;
    std::unique_ptr<QProcess> m_trayer;
    QString m_display;
};

} // namespace velmo::test
