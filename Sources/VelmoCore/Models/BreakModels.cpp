#include "Models/BreakModels.h"

namespace velmo {

QString rawValue(BreakKind kind)
{
    return kind == BreakKind::short_ ? QStringLiteral("short") : QStringLiteral("long");
}

std::optional<BreakKind> breakKindFromRawValue(const QString &raw)
{
    if (raw == QLatin1String("short"))
        return BreakKind::short_;
    if (raw == QLatin1String("long"))
        return BreakKind::long_;
    return std::nullopt;
}

QString displayName(BreakKind kind)
{
    return kind == BreakKind::short_ ? QStringLiteral("Short Break") : QStringLiteral("Long Break");
}

QString defaultNote(BreakKind kind)
{
    return kind == BreakKind::short_ ? QStringLiteral("Rest your eyes, stretch, and grab some water.")
                                     : QStringLiteral("Step away from your screen and recharge.");
}

const QList<BreakKind> &allBreakKinds()
{
    static const QList<BreakKind> kinds{BreakKind::short_, BreakKind::long_};
    return kinds;
}

} // namespace velmo
