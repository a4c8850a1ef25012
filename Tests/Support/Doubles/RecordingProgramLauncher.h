#pragma once

#include "Platform/ProgramLauncher.h"

#include <QList>

namespace velmo {

// Knows the programs it is told of and records what it was asked to start; for tests.
class RecordingProgramLauncher final : public ProgramLauncher {
public:
    struct Launch {
        QString program;
        QStringList arguments;
        bool operator==(const Launch &) const = default;
    };

    std::optional<QString> findProgram(const QString &name) const override
    {
        if (installed.contains(name))
            return QStringLiteral("/usr/bin/") + name;
        return std::nullopt;
    }
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        launches.append({program, arguments});
        return succeeds;
    }

    QStringList installed;
    QList<Launch> launches;
    bool succeeds = true;
};

} // namespace velmo
