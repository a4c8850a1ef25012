/*
 * Hands the three pigeon scenes, with the kind of event that goes with them, to the shared check
 * of resting frames. Scene type and event kind must match, because the check itself is the same
 * for all of them.
 */
#include "SceneChecks.h"

#include "Overlay/Pigeon/CarrierPigeonOverlayView.h"
#include "Overlay/Pigeon/PigeonMirrorBreakOverlayView.h"
#include "Overlay/Pigeon/QuilletMailboxOverlayView.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

TEST(PigeonRestingRepaint, MirrorBreakRepaintsOnlyTheRoomAndItsBar)
{
    expectRestingFramesWhole<PigeonMirrorBreakOverlayView>(SampleKind::breakNow, 0.25);
}

TEST(PigeonRestingRepaint, MailboxRepaintsOnlyItsPictureAndTheCountdown)
{
    expectRestingFramesWhole<QuilletMailboxOverlayView>(SampleKind::upcomingWithLink, 0.25);
}

TEST(PigeonRestingRepaint, DeliveryRepaintsOnlyThePigeonAndTheCountdown)
{
    expectRestingFramesWhole<CarrierPigeonOverlayView>(SampleKind::startingNow, 0.25);
}
