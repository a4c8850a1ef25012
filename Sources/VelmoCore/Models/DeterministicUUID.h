#pragma once

#include <QString>
#include <QUuid>

namespace velmo {

// Stable identifiers derived from text: the same calendar event or generated
// break gets the same id on every sync, on every machine, so reminders that
// already fired are recognised again.
class DeterministicUUID {
public:
    DeterministicUUID() = delete;

    // The first 16 bytes of SHA-256 over the UTF-8 text, stamped as a
    // version 4, RFC 4122 variant UUID.
    static QUuid from(const QString &string);
};

} // namespace velmo
