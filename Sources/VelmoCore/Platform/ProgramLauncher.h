#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velmo {

// Starts desktop programs (a settings panel, say) by their absolute path and
// a fixed argument list: never through a shell, so nothing in an argument
// can change what runs.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // The absolute path of `name` on the search path, or none when it is not installed.
    virtual std::optional<QString> findProgram(const QString &name) const = 0;
    // Starts the program detached from Velmo; false when it could not be started.
    virtual bool startDetached(const QString &program, const QStringList &arguments) = 0;
};

class SystemProgramLauncher final : public ProgramLauncher {
public:
    std::optional<QString> findProgram(const QString &name) const override;
    bool startDetached(const QString &program, const QStringList &arguments) override;
};

} // namespace velmo
