/*
 * Finds programs on the search path and starts them through QProcess, detached and with their
 * standard streams on the null device.
 */
#include "Platform/ProgramLauncher.h"

#include <QProcess>
#include <QStandardPaths>

namespace velmo {

std::optional<QString> SystemProgramLauncher::findProgram(const QString &name) const
{
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

bool SystemProgramLauncher::startDetached(const QString &program, const QStringList &arguments)
{
    // This object only carries the settings; the detached program runs on after it is destroyed.
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace velmo
