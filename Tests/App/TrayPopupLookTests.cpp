/*
 * Checks the popover's own controls for a visible focus ring and for cut text, under a light
 * English and a dark German setting. Each case sets the palette and the default locale first, then
 * builds the view, shows it as a window and activates it. The tests walk the visible widgets of
 * the list page and of the composer page. Palette and locale belong to the whole process, so the
 * teardown sets both again for the tests that follow.
 */
#include "AppTestSupport.h"
#include "ManualReminderComposer.h"
#include "TrayPopup.h"
#include "TrayPopupView.h"
#include "UpcomingSection.h"
#include "WidgetLookChecks.h"

#include <QLocale>
#include <QPalette>

using namespace velmo;
using namespace velmo::test;

namespace {

struct PopoverLook {
    bool dark;
    QLocale locale;
};

// The popover's own controls under a light or a dark desktop and a locale;
// the meeting rows are the list's own business and stay out.
class TrayPopupLook : public ::testing::TestWithParam<PopoverLook> {
protected:
    void SetUp() override
    {
        m_palette = QApplication::palette();
        QPalette palette;
        palette.setColor(QPalette::Window, GetParam().dark ? QColor(48, 48, 48) : QColor(239, 239, 239));
        palette.setColor(QPalette::WindowText, GetParam().dark ? QColor(238, 238, 238) : QColor(20, 20, 20));
        QApplication::setPalette(palette);
        QLocale::setDefault(GetParam().locale);
        // Built only now, so widgets that read the palette or the locale while being constructed
        // already see the tested ones.
        fixture = std::make_unique<AppFixture>();
        view = new TrayPopupView(&fixture->store, &fixture->scheduler, &fixture->sync, &fixture->updater, {}, {},
                                 fixture->clock);
        window = std::make_unique<TrayPopup>(view);
        AppUpdateRelease release;
        release.version = QStringLiteral("1.5.0");
        release.releaseNotes = QStringLiteral("Calendar colours and a faster start");
        release.downloadURL = QUrl(QStringLiteral("https://updates.example.com/Velmo.zip"));
        // An available release with notes brings up the update banner, so its controls are among
        // those checked.
        fixture->updater.setStatus(AppUpdateStatus::available(release));
        window->showAsWindow();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // The window goes before the fixture, because its view holds pointers to the fixture's
        // store, scheduler, sync and updater.
        window.reset();
        fixture.reset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QApplication::setPalette(m_palette);
    }

    // The controls of the page on show, the meeting rows left out.
    QList<QWidget *> ownWidgets()
    {
        QList<QWidget *> result;
        for (QWidget *widget : window->findChildren<QWidget *>())
            if (widget->isVisibleTo(window.get()) && !view->upcomingSection()->isAncestorOf(widget) &&
                widget != view->upcomingSection())
                result.append(widget);
        return result;
    }

    void showPage(bool composer)
    {
        view->setComposerExpanded(composer);
        // Waits out the fade with 60 ms to spare, so neither the pictures nor the checks catch a
        // half-faded page.
        runEventLoop(TrayPopupView::pageFadeMilliseconds + 60);
        window->adjustSize();
        QApplication::processEvents();
    }

    std::string name(bool composer) const
    {
        // Gives for example "composer-dark-de_DE", which keeps the pictures of the two settings
        // and pages apart.
        return std::string(composer ? "composer" : "list") + (GetParam().dark ? "-dark-" : "-light-") +
               GetParam().locale.name().toStdString();
    }

    std::unique_ptr<AppFixture> fixture;
    TrayPopupView *view = nullptr;
    std::unique_ptr<TrayPopup> window;

private:
    QPalette m_palette;
};

// The list opens with no control focused; Tab then shows where it is.
TEST_P(TrayPopupLook, FocusedControlsShowARing)
{
    EXPECT_EQ(window->focusWidget(), view);
    for (bool composer : {false, true}) {
        showPage(composer);
        for (double scale : {1.0, 2.0})
            keepArtifact(renderAt(*window, scale),
                         QString::fromStdString("popover-" + name(composer) + (scale > 1 ? "@2x" : "")));
        int checked = 0;
        for (QWidget *widget : ownWidgets()) {
            // A disabled widget, one Tab passes over, or one that hands its focus to a proxy
            // cannot wear the ring itself.
            if (!widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy())
                continue;
            ++checked;
            EXPECT_TRUE(showsFocus(*window, *widget))
                << name(composer) << ": " << widget->metaObject()->className() << " \""
                << shownText(widget).toStdString() << "\" " << widget->toolTip().toStdString();
        }
        // At least three controls must have been checked; otherwise a page whose controls were all
        // skipped would pass.
        EXPECT_GT(checked, 2) << name(composer);
    }
}

TEST_P(TrayPopupLook, NoTextIsCut)
{
    for (bool composer : {false, true}) {
        showPage(composer);
        for (QWidget *widget : ownWidgets()) {
            if (const std::optional<QString> cut = clipping(*widget))
                ADD_FAILURE() << name(composer) << ": " << cut->toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, TrayPopupLook,
                         ::testing::Values(PopoverLook{false, QLocale(QLocale::English, QLocale::UnitedStates)},
                                           PopoverLook{true, QLocale(QLocale::German, QLocale::Germany)}),
                         [](const ::testing::TestParamInfo<PopoverLook> &info) {
                             return std::string(info.param.dark ? "DarkGerman" : "LightEnglish");
                         });

} // namespace
