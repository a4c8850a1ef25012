/*
 * Maps each settings tab to its stored name, title, icon and tile colours, and connects a control
 * to the preview callbacks. The tab list defines which tabs the lookup by name can find, so a new
 * tab has to be added there as well as to the switches.
 */
#include "Settings/SettingsTab.h"

#include "Overlay/SceneKit/SceneColor.h"
#include "PreviewIntent.h"

namespace velmo {

QString rawValue(SettingsTab tab)
{
    switch (tab) {
    case SettingsTab::general: return QStringLiteral("general");
    case SettingsTab::calendars: return QStringLiteral("calendars");
    case SettingsTab::breaks: return QStringLiteral("breaks");
    }
    return {};
}

// Compares against `rawValue` of each listed tab, so the two directions can't drift apart. The
// match is exact: "breaks" is found, while "Breaks" or an empty string gives `nullopt`.
std::optional<SettingsTab> settingsTabFromRawValue(const QString &raw)
{
    for (SettingsTab tab : allSettingsTabs()) {
        if (rawValue(tab) == raw)
            return tab;
    }
    return std::nullopt;
}

const QList<SettingsTab> &allSettingsTabs()
{
    // Built once on first use, which is why returning a reference is valid for the rest of the
    // process.
    static const QList<SettingsTab> tabs{SettingsTab::general, SettingsTab::calendars, SettingsTab::breaks};
    return tabs;
}

QString title(SettingsTab tab)
{
    switch (tab) {
    case SettingsTab::general: return QStringLiteral("General");
    case SettingsTab::calendars: return QStringLiteral("Calendars");
    case SettingsTab::breaks: return QStringLiteral("Breaks");
    }
    return {};
}

SettingsSymbol iconSymbol(SettingsTab tab)
{
    switch (tab) {
    case SettingsTab::general: return SettingsSymbol::gearshapeFill;
    case SettingsTab::calendars: return SettingsSymbol::calendar;
    case SettingsTab::breaks: return SettingsSymbol::cupAndSaucerFill;
    }
    return SettingsSymbol::gearshapeFill;
}

std::pair<QColor, QColor> iconGradient(SettingsTab tab)
{
    switch (tab) {
    case SettingsTab::general: return {rgb(0.56, 0.60, 0.66), rgb(0.42, 0.46, 0.52)};
    case SettingsTab::calendars: return {rgb(0.94, 0.41, 0.36), rgb(0.82, 0.27, 0.25)};
    case SettingsTab::breaks: return {rgb(0.25, 0.72, 0.64), rgb(0.16, 0.56, 0.54)};
    }
    return {};
}

void watchPreviewIntent(QWidget *control, const SettingsPreviews &previews, std::function<void()> expect)
{
    // Without a callback for the end, an announced preview could never be called off, so the
    // control isn't watched at all.
    if (!previews.stopExpecting)
        return;
    PreviewIntent::watch(control, std::move(expect), previews.stopExpecting);
}

} // namespace velmo
