/*
 * Builds a card with an icon, two text lines, a busy bar and an update button, and keeps it in
 * step with the updater. The constructor makes the widgets once; after that, each statusChanged
 * signal leads to refresh(), which reads the whole status again and sets texts and visibility from
 * it. A click on the button only calls the callback handed in, so the banner itself never starts
 * an update.
 */
#include "UpdateBanner.h"

#include "TrayPopupStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace velmo {

using namespace TrayPopupStyle;

UpdateBanner::UpdateBanner(AppUpdater *updater, std::function<void()> onUpdate, QWidget *parent)
    : QWidget(parent), m_updater(updater)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new RoundedCard(this, 10);
    card->setColors(withAlpha(accent(), 0.11), withAlpha(accent(), 0.28), 0.75);
    outer->addWidget(card);

    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(8);
    auto *symbol = new QLabel(card);
    symbol->setPixmap(appSymbolIcon(AppSymbol::arrowDownCircleFill, accent(), 16).pixmap(16, 16));
    row->addWidget(symbol);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    m_title = plainLabel({}, systemFont(12, Weight::semibold), primary(), card);
    m_detail = new ElidingLabel({}, systemFont(10.5), secondary(), card);
    texts->addWidget(m_title);
    texts->addWidget(m_detail);
    // The stretch of 1 gives the texts all spare width, which keeps the bar and the button at the
    // right edge.
    row->addLayout(texts, 1);
    row->addSpacing(4);

    m_progress = new QProgressBar(card);
    // An empty range makes QProgressBar show a moving busy indicator; the percentage is told in
    // the detail text instead.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedSize(48, 6);
    row->addWidget(m_progress);

    m_updateButton = textButton(QStringLiteral("Update"), ButtonLook::prominent, 10.5, card);
    row->addWidget(m_updateButton);
    connect(m_updateButton, &QPushButton::clicked, this, [onUpdate = std::move(onUpdate)] {
        // Calling an empty std::function throws, so a banner made without a callback ignores the
        // click.
        if (onUpdate)
            onUpdate();
    });

    if (updater)
        connect(updater, &AppUpdater::statusChanged, this, &UpdateBanner::refresh);
    // Comes last, as refresh() uses the labels, the bar and the button made above.
    refresh();
}

QString UpdateBanner::titleText(const AppUpdateRelease &release)
{
    return QStringLiteral("Velmo v") + release.version + QStringLiteral(" available");
}

std::optional<QString> UpdateBanner::detailText(const AppUpdateStatus &status)
{
    switch (status.kind()) {
    case AppUpdateStatus::Kind::available: {
        const auto notes = status.availableRelease()->releaseNotes;
        if (notes && !notes->isEmpty())
            return *notes;
        // Missing and empty notes both give no value, so refresh() hides the line instead of
        // leaving a blank one.
        return std::nullopt;
    }
    case AppUpdateStatus::Kind::downloading: {
        // Rounds down, so 100% appears only once the progress reaches 1: 0.999 gives 99, and 1.2
        // is clamped to 100.
        const double percent = std::floor(std::clamp(status.progress(), 0.0, 1.0) * 100.0);
        return QStringLiteral("Downloading %1%…").arg(qint64(percent));
    }
    case AppUpdateStatus::Kind::installing:
        return QStringLiteral("Installing & relaunching…");
    default:
        return std::nullopt;
    }
}

void UpdateBanner::refresh()
{
    // m_updater is a QPointer and turns null when the updater is destroyed; the idle status then
    // takes its place.
    const AppUpdateStatus status = m_updater ? m_updater->status() : AppUpdateStatus::idle();
    const auto release = status.availableRelease();
    setVisible(release.has_value());
    if (!release)
        return;
    m_title->setText(titleText(*release));
    const auto detail = detailText(status);
    // Notes keep to one line, cut off at the end.
    m_detail->setText(detail.value_or(QString()));
    m_detail->setVisible(detail.has_value());
    m_progress->setVisible(status.isBusy());
    // Bar and button exclude each other, so no second update can be asked for while one is
    // running.
    m_updateButton->setVisible(!status.isBusy());
}

} // namespace velmo
