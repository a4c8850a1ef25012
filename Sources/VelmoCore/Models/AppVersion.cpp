/*
 * Parses version texts into numbers that compare in order, and formats them again. Parsing does
 * not report errors: what cannot be read is skipped or replaced by a default.
 */
#include "Models/AppVersion.h"

#include <QStringList>

namespace velmo {

namespace {

// A base-10 integer with an optional sign and nothing else, as a 64-bit value.
std::optional<qint64> strictInteger(const QString &text)
{
    // The digits are checked by hand because toLongLong() alone would accept surrounding blanks. A
    // lone "+" has no digits and gives nothing, as does a number too large for 64 bits.
    qsizetype digits = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (i == 0 && (c == u'+' || c == u'-'))
            continue;
        if (c < u'0' || c > u'9')
            return std::nullopt;
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

AppVersion::AppVersion(const QString &versionString, qint64 buildNumber) : build{buildNumber}
{
    // "v1.4.2-beta" loses its "v", then everything from the dash, and leaves "1.4.2".
    QString text = versionString.trimmed();
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto isV = [](QChar c) { return c == u'v' || c == u'V'; };
    while (begin < end && isV(text.at(begin)))
        ++begin;
    while (end > begin && isV(text.at(end - 1)))
        --end;
    text = text.mid(begin, end - begin);
    const QStringList dashPieces = text.split(u'-', Qt::SkipEmptyParts);
    if (!dashPieces.isEmpty())
        text = dashPieces.first();
    QList<qint64> numbers;
    // Skipped pieces leave no gap: "1.x.4" yields 1 and 4, hence 1.4.0. Numbers after the third
    // are ignored.
    for (const QString &piece : text.split(u'.', Qt::SkipEmptyParts)) {
        if (const auto value = strictInteger(piece))
            numbers.append(*value);
    }
    major = numbers.value(0, 0);
    minor = numbers.value(1, 0);
    patch = numbers.value(2, 0);
}

// A missing dictionary is treated as an empty one. Both values must be JSON strings; a build
// written as the number 57 counts as absent and becomes 1.
AppVersion AppVersion::current(const std::optional<QJsonObject> &infoDictionary)
{
    const QJsonObject info = infoDictionary.value_or(QJsonObject());
    const QJsonValue shortVersion = info.value(QStringLiteral("CFBundleShortVersionString"));
    const QString versionText = shortVersion.isString() ? shortVersion.toString() : QStringLiteral("0.1.0");
    const QJsonValue buildValue = info.value(QStringLiteral("CFBundleVersion"));
    const QString buildText = buildValue.isString() ? buildValue.toString() : QStringLiteral("1");
    return AppVersion(versionText, strictInteger(buildText).value_or(1));
}

QString AppVersion::shortString() const
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
}

QString AppVersion::description() const
{
    return QStringLiteral("%1 (%2)").arg(shortString()).arg(build);
}

} // namespace velmo
