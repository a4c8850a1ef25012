#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmo {

// The installed application: Velmo.app/ with bin/velmo and app-info.json,
// which the build writes (bundle identifier, versions, and the optional
// client and feed settings).
namespace AppBundle {

// The running program's Velmo.app/: the folder above its bin/. Everything
// the program reads of its own is found from here, so a bundle runs from
// wherever it is copied.
QString mainBundlePath();
// Velmo.app/app-info.json beside the running program's bin/ folder.
QString infoDictionaryPath();
// The document at `path` when it is a readable JSON object; otherwise none.
std::optional<QJsonObject> loadInfoDictionary(const QString &path);
std::optional<QJsonObject> mainInfoDictionary();

} // namespace AppBundle

} // namespace velmo
