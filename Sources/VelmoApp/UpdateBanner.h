#pragma once

#include "Services/AppUpdater.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace velmo {

class RoundedCard;

// The strip under the popover's header that announces a newer release while
// the updater has one; hidden otherwise.
class UpdateBanner : public QWidget {
    Q_OBJECT
public:
    UpdateBanner(AppUpdater *updater, std::function<void()> onUpdate, QWidget *parent = nullptr);

    // "Velmo v1.2 available".
    static QString titleText(const AppUpdateRelease &release);
    // The second line for a status, or none.
    static std::optional<QString> detailText(const AppUpdateStatus &status);

    QLabel *titleLabel() const { return m_title; }
    QLabel *detailLabel() const { return m_detail; }
    QPushButton *updateButton() const { return m_updateButton; }
    QProgressBar *progressIndicator() const { return m_progress; }

private:
    void refresh();

    QPointer<AppUpdater> m_updater;
    QLabel *m_title;
    QLabel *m_detail;
    QPushButton *m_updateButton;
    QProgressBar *m_progress;
};

} // namespace velmo
