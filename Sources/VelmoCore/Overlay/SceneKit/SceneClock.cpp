/*
 * Converts wall time to seconds and shares one system clock.
 */
#include "Overlay/SceneKit/SceneClock.h"

#include <QTimeZone>

namespace velmo {

double SceneClock::referenceSeconds(const QDateTime &moment)
{
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    // Moments before the reference come out negative: 1500 ms earlier gives -1.5.
    return double(reference.msecsTo(moment)) / 1000.0;
}

const SceneClock &SceneClock::system()
{
    static const SystemSceneClock clock;
    return clock;
}

} // namespace velmo
