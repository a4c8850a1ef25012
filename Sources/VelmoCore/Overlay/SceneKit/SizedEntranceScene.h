#pragma once

#include "Overlay/SceneKit/CharacterScene.h"

namespace velmo {

// A character scene whose entrance places its characters from the screen's
// width. A panel can present its scene before it has been laid out; with a
// zero width the characters would start on screen. Such an entrance waits
// until the scene has its real size and then starts, on the first frame.
class SizedEntranceScene : public CharacterScene {
    Q_OBJECT
public:
    using CharacterScene::CharacterScene;

    void disappear() override;
    void advance(double t) override;
    bool isAnimating(double t) const override;

    // True while a presented entrance waits for the scene's size.
    bool isEntrancePending() const { return m_entrancePending; }

protected:
    // The entrance and exit, with size() known.
    virtual void runSizedEntrance(double t) = 0;
    virtual void runSizedExit(double t) = 0;

private:
    void runEntrance(double t) final;
    void runExit(double t) final;

    bool m_entrancePending = false;
};

} // namespace velmo
