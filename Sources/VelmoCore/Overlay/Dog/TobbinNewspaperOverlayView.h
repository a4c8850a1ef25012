#pragma once

#include "Overlay/Dog/NewspaperFrontPage.h"
#include "Overlay/Dog/TobbinHeadPicture.h"
#include "Overlay/SceneKit/Animated.h"
#include "Overlay/SceneKit/Blur.h"
#include "Overlay/SceneKit/CharacterScene.h"
#include "Overlay/SceneKit/SceneCardView.h"
#include "Overlay/SceneKit/GroupOpacity.h"
#include "Overlay/SceneKit/DrawingShadow.h"

#include <array>
#include <optional>

namespace velmo {

// Tobbin's scene for a meeting starting now: the dog trots in from the left
// with a rolled newspaper in its mouth, sits up proudly once it has arrived,
// and beside it the front page unfolds from a strip: the meeting card. On
// dismissal the page folds shut and fades while the dog trots off to the
// right without the paper.
class TobbinNewspaperOverlayView final : public CharacterScene {
    Q_OBJECT
public:
    enum class NewspaperStage { hidden, trottingIn, reading, exiting };

    struct Pose {
        NewspaperStage stage;
        double backdropVisible, tobbinOffsetX, tobbinOpacity, paperScaleY, paperOpacity;
        bool operator==(const Pose &) const = default;
    };

    TobbinNewspaperOverlayView(OverlayPresentationState *state, bool isStaticPreview, SceneCallbacks callbacks,
                               const SceneClock &clock, QObject *parent = nullptr);

    bool isAnimating(double t) const override;
    // Once the scrim is in: the dog (trotting or breathing, wagging), and the
    // page while it unfolds; once it is open only its countdown and date line.
    std::optional<QList<QRectF>> motionBounds(double t) const override;

    NewspaperStage stage() const { return m_stage; }
    Pose pose(double t) const;
    // The dog's pose follows the stage.
    bool isTrotting() const { return m_stage == NewspaperStage::trottingIn || m_stage == NewspaperStage::exiting; }
    bool isCarryingPaper() const { return m_stage == NewspaperStage::trottingIn; }

    // Where the dog's 204 x 220 canvas and the page's frame lie on the host.
    QTransform dogTransform(const QSizeF &pageSize, double t) const;
    QTransform pageTransform(const QSizeF &pageSize, double t) const;

protected:
    Scrim scrim() const override;
    void runEntrance(double at) override;
    void runExit(double at) override;
    MeetingCard buildCard(const ReminderEvent &event, const QDateTime &now) const override;
    void paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event, HitRegions &hits) override;

private:
    bool anyValueMoves(double t) const;
    // The row's left edge and the bottom both children stand on.
    QPointF rowBottomLeft(const QSizeF &pageSize) const;

    NewspaperStage m_stage;
    Animated<double> m_tobbinOffsetX;
    Animated<double> m_tobbinOpacity;
    Animated<double> m_paperScaleY;
    Animated<double> m_paperOpacity;

    SceneCardView m_card{NewspaperFrontPage::style()};
    std::array<GroupOpacity, 2> m_groups;
    DrawingShadow m_dogShadow;
    TobbinHeadPicture m_head{TobbinDogArt::inkPen(3.1), TobbinDogArt::inkPen(2)};
    DrawingShadow m_pageShadow;
};

} // namespace velmo
