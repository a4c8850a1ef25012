#pragma once

#include "Models/BreakModels.h"
#include "Settings/SettingsSymbol.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace velmo {

// The pages of the settings window, in sidebar order.
enum class SettingsTab { general, calendars, breaks };

QString rawValue(SettingsTab tab);
std::optional<SettingsTab> settingsTabFromRawValue(const QString &raw);
const QList<SettingsTab> &allSettingsTabs();
QString title(SettingsTab tab);
SettingsSymbol iconSymbol(SettingsTab tab);
// Top, then bottom.
std::pair<QColor, QColor> iconGradient(SettingsTab tab);

// What the window remembers while the process lives: the page shown, the row
// under the pointer and the disclosures the user opened.
struct SettingsViewState {
    SettingsTab selectedTab = SettingsTab::general;
    std::optional<SettingsTab> hoveredTab;
    bool showGoogleSetupGuide = false;
    bool showCustomOAuth = false;
    bool showCustomUpdateFeed = false;
};

// The scheduler's two previews as the application hands them in; either may
// be absent, and the controls that need it are then left out.
struct SettingsPreviews {
    // A sample meeting that starts in the given number of seconds.
    std::function<void(double seconds)> overlay;
    // A break of the given kind and length in whole minutes.
    std::function<void(BreakKind kind, qint64 minutes)> breakPreview;
    // The same two foreseen while the pointer or the focus rests on their
    // buttons, and the end of that; any may be absent.
    std::function<void(double seconds)> expectOverlay;
    std::function<void(BreakKind kind, qint64 minutes)> expectBreak;
    std::function<void()> stopExpecting;
};

// Tells `previews` while the pointer or the focus rests on `control`,
// through `expect`.
void watchPreviewIntent(QWidget *control, const SettingsPreviews &previews, std::function<void()> expect);

} // namespace velmo
