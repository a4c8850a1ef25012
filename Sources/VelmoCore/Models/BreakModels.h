#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace velmo {

enum class BreakKind { short_, long_ };

QString rawValue(BreakKind kind);
std::optional<BreakKind> breakKindFromRawValue(const QString &raw);
QString displayName(BreakKind kind);
QString defaultNote(BreakKind kind);
const QList<BreakKind> &allBreakKinds();

inline size_t qHash(BreakKind kind, size_t seed = 0) { return ::qHash(int(kind), seed); }

} // namespace velmo
