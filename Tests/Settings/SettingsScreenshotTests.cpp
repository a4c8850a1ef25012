#include "SettingsTestSupport.h"

#include "PictureChecks.h"
#include "Settings/SettingsTab.h"

namespace velmo::test {
namespace {

using SettingsScreenshots = SettingsFixture;

// One picture per tab, with enough state to show every kind of row.
TEST_F(SettingsScreenshots, EveryTabRendersOffscreen)
{
    fillEveryKindOfRow();

    const QImage general = render(SettingsTab::general, 1160);
    keep(general, QStringLiteral("general"));
    expectTextsDrawn(general, view(), {QStringLiteral("Character"), QStringLiteral("Preview")});
    // What a blank picture would give there.
    QImage blank(general.size(), QImage::Format_ARGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(drawnPixels(blank, areaOf(blank, view(), *widgetShowing(view(), QStringLiteral("Character")))), 0);
    google->signInFailure = GoogleAuthError::cancelled();
    await(coordinator().connectGoogle());
    const QImage calendars = render(SettingsTab::calendars, 960);
    keep(calendars, QStringLiteral("calendars"));
    expectTextsDrawn(calendars, view(), {QStringLiteral("Google Calendar")});
    const QImage breaks = render(SettingsTab::breaks, 720);
    keep(breaks, QStringLiteral("breaks"));
    expectTextsDrawn(breaks, view(), {QStringLiteral("Schedule")});
    // At the window's smallest size nothing reaches past the pane.
    view().selectTab(SettingsTab::calendars);
    view().resize(660, 460);
    QApplication::processEvents();
    const QImage narrow = view().grab().toImage();
    keep(narrow, QStringLiteral("calendars-narrow"));
    expectTextsDrawn(narrow, view(), {QStringLiteral("Google Calendar")});
    EXPECT_NE(general, calendars);
    EXPECT_NE(calendars, breaks);
}

} // namespace
} // namespace velmo::test
