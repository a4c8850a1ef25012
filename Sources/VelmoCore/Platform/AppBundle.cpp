/*
 * Finds the bundle from the executable's folder and reads its JSON description, afresh on each
 * call.
 */
#include "Platform/AppBundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace velmo::AppBundle {

QString mainBundlePath()
{
    // cleanPath() resolves the ".." in the text of the path, so /x/Velmo.app/bin becomes
    // /x/Velmo.app.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
}

QString infoDictionaryPath()
{
    return QDir(mainBundlePath()).filePath(QStringLiteral("app-info.json"));
}

std::optional<QJsonObject> loadInfoDictionary(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Valid JSON whose root is an array is turned down too.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<QJsonObject> mainInfoDictionary()
{
    return loadInfoDictionary(infoDictionaryPath());
}

} // namespace velmo::AppBundle
