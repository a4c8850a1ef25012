#pragma once

#include <QString>

#include <optional>

namespace velmo {

// What the install script and the Velmo it starts tell each other: the new
// version says it is running (so the script may drop the backup), and a
// swap that went wrong leaves its reason for the next start to show.
namespace UpdateHandoff {

// Set by the install script on the version it starts.
inline constexpr char startedFileVariable[] = "VELMO_UPDATE_STARTED_FILE";

// Tells a waiting install script that this version has started. Does
// nothing when Velmo was not started by one.
void confirmStarted();

// `$XDG_DATA_HOME/Velmo/update-failure.txt`.
QString failureReasonPath();

// The reason a swap left at `path`, removed as it is read; none when there is none.
std::optional<QString> takeFailureReason(const QString &path = failureReasonPath());

} // namespace UpdateHandoff

} // namespace velmo
