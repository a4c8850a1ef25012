/*
 * Holds back an entrance asked for while the scene has no size, and lets advance() start it once
 * there is one. An exit or disappearance drops the waiting entrance.
 */
#include "Overlay/SceneKit/SizedEntranceScene.h"

namespace velmo {

void SizedEntranceScene::runEntrance(double t)
{
    if (size().isEmpty()) {
        m_entrancePending = true;
        return;
    }
    m_entrancePending = false;
    runSizedEntrance(t);
}

void SizedEntranceScene::runExit(double t)
{
    m_entrancePending = false;
    runSizedExit(t);
}

void SizedEntranceScene::disappear()
{
    m_entrancePending = false;
    CharacterScene::disappear();
}

void SizedEntranceScene::advance(double t)
{
    if (m_entrancePending && !size().isEmpty())
        runEntrance(t);
    CharacterScene::advance(t);
}

bool SizedEntranceScene::isAnimating(double t) const
{
    // A waiting entrance counts as animating, although nothing moves yet.
    return m_entrancePending || CharacterScene::isAnimating(t);
}

} // namespace velmo
