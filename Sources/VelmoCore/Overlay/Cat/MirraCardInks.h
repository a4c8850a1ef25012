#pragma once

#include "Overlay/Cat/MirraPalette.h"
#include "Overlay/SceneKit/SceneCard.h"

namespace velmo {

// The cat's palette as her cards take it: brown ink, terracotta when a
// meeting starts now and her eyes' blue before, gold for countdown and snooze.
inline SceneCard::Inks mirraCardInks()
{
    using Pal = MirraPalette;
    return {Pal::inkBrown, Pal::inkBrownSoft, Pal::terracotta, Pal::terracottaDeep, Pal::eyeBlue,
            Pal::eyeBlueDeep, Pal::goldAccent, Pal::terracotta, Pal::creamWhite};
}

} // namespace velmo
