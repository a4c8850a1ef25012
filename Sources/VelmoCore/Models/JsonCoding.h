#pragma once

#include "Models/DecodingError.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUuid>

#include <optional>

namespace velmo::json {

// ISO 8601 in UTC with whole seconds and "Z", the form of Velmo's files.
// Only for an encodable moment (below): four digits hold no other year.
QString encodeDate(const QDateTime &moment);
// The moments that encodeDate writes and parseDate reads back: the years 1
// to 9999 in UTC.
QDateTime earliestEncodableDate();
QDateTime latestEncodableDate();
bool isEncodableDate(const QDateTime &moment);
// Accepts ISO 8601 with "Z" or a numeric offset; nullopt for anything else,
// and for a moment that lies outside the encodable years once in UTC.
std::optional<QDateTime> parseDate(const QString &text);

// The 36-character hyphenated form in upper case.
QString uuidText(const QUuid &uuid);

// The object a reply or file holds; anything else is a DecodingError.
QJsonObject decodeObject(const QByteArray &data);

// Missing, null or undefined: what the optional readers treat as absent.
bool isAbsent(const QJsonObject &object, const QString &key);
// The bytes as a JSON document; text that is not JSON is a DecodingError.
QJsonDocument parseDocument(const QByteArray &data);

// Strict readers: a missing member or one of the wrong type is a DecodingError.
QString requireString(const QJsonObject &object, const QString &key);
double requireNumber(const QJsonObject &object, const QString &key);
bool requireBool(const QJsonObject &object, const QString &key);
QJsonObject requireObject(const QJsonObject &object, const QString &key);
// A number without fraction that a 64-bit integer holds exactly.
qint64 requireInteger(const QJsonObject &object, const QString &key);
QDateTime requireDate(const QJsonObject &object, const QString &key);
QUuid requireUuid(const QJsonObject &object, const QString &key);
// Absent or null give nullopt; any other type than the expected one throws.
std::optional<QString> optionalString(const QJsonObject &object, const QString &key);
std::optional<double> optionalNumber(const QJsonObject &object, const QString &key);
std::optional<bool> optionalBool(const QJsonObject &object, const QString &key);
std::optional<QJsonObject> optionalObject(const QJsonObject &object, const QString &key);
std::optional<qint64> optionalInteger(const QJsonObject &object, const QString &key);
std::optional<QDateTime> optionalDate(const QJsonObject &object, const QString &key);

// For enumerations with payloads: the one member that names a case.
// Throws "Invalid number of keys found, expected one." unless exactly one of
// `caseNames` is present.
QString singleCaseKey(const QJsonValue &value, std::initializer_list<const char *> caseNames);

} // namespace velmo::json
