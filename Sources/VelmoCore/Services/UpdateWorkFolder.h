#pragma once

#include <QString>

namespace velmo {

// The private folder of one installation: "VelmoUpdate-" and a fresh UUID,
// readable and writable by the user alone, holding the archive and
// whatever the installer unpacks.
namespace UpdateWorkFolder {

// Makes it inside `parent` (made first when missing). Throws
// std::runtime_error when it cannot.
QString create(const QString &parent);
// Removes it with everything inside; failures are ignored.
void remove(const QString &path);

} // namespace UpdateWorkFolder

} // namespace velmo
