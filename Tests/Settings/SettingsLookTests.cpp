#include "SettingsTestSupport.h"
#include "WidgetLookChecks.h"

#include "Settings/DisclosureGroup.h"
#include "Settings/SettingsTab.h"
#include "Settings/SystemCalendarSection.h"
#include "Settings/UpdatesCard.h"
#include "SettingsWindowController.h"

#include <QLocale>
#include <QPalette>

namespace velmo::test {
namespace {

struct Look {
    bool dark;
    QLocale locale;
};

std::string lookName(const ::testing::TestParamInfo<Look> &info)
{
    return std::string(info.param.dark ? "Dark" : "Light") +
           (info.param.locale.language() == QLocale::German ? "German" : "English");
}

// The settings view built under a desktop palette and a locale, in a state
// that shows every kind of row.
class SettingsLook : public SettingsFixture, public ::testing::WithParamInterface<Look> {
protected:
    void SetUp() override
    {
        m_palette = QApplication::palette();
        QApplication::setPalette(desktopPalette(GetParam().dark));
        QLocale::setDefault(GetParam().locale);
        SettingsFixture::SetUp();
    }

    void TearDown() override
    {
        SettingsFixture::TearDown();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QApplication::setPalette(m_palette);
    }

    void fillEveryRow()
    {
        fillEveryKindOfRow();
        // The longest sync line of the first hour, and an error banner.
        clock->advance(103);
        google->signInFailure = GoogleAuthError::cancelled();
        await(coordinator().connectGoogle());
    }

    QString name(SettingsTab tab) const
    {
        return QStringLiteral("%1-%2-%3")
            .arg(rawValue(tab), GetParam().dark ? QStringLiteral("dark") : QStringLiteral("light"),
                 GetParam().locale.name());
    }

private:
    QPalette m_palette;
};

// Every text of every tab keeps 4.5:1 (3:1 above 18 px) against what is
// painted behind it; disabled controls are left out.
TEST_P(SettingsLook, EveryTextStandsOutFromItsBackground)
{
    fillEveryRow();
    for (SettingsTab tab : allSettingsTabs()) {
        render(tab, 1200);
        SettingsView &v = view();
        const QImage picture = renderAt(v);
        keep(picture, name(tab));
        expectTextsStandOut(picture, v, name(tab).toStdString());
    }
}

// At the window's least size, fresh and filled, no text is cut short.
TEST_P(SettingsLook, NoTextIsCutAtTheLeastSize)
{
    for (bool filled : {false, true}) {
        if (filled)
            fillEveryRow();
        for (SettingsTab tab : allSettingsTabs()) {
            SettingsView &v = view();
            v.selectTab(tab);
            v.resize(v.minimumSize());
            v.show();
            QApplication::processEvents();
            QApplication::processEvents();
            for (QWidget *widget : v.findChildren<QWidget *>()) {
                if (!widget->isVisibleTo(&v) || shownText(widget).isEmpty())
                    continue;
                if (const std::optional<QString> cut = clipping(*widget))
                    ADD_FAILURE() << name(tab).toStdString() << (filled ? " filled: " : " fresh: ")
                                  << cut->toStdString();
            }
        }
    }
    // The calendars footer fits on one line at the window's usual width.
    render(SettingsTab::calendars);
    for (QLabel *label : view().findChildren<QLabel *>()) {
        if (label->text() == systemCalendarAccountsLine) {
            EXPECT_LT(label->height(), 2 * label->fontMetrics().lineSpacing());
        }
    }
}

// Tabbing onto a control shows where the focus is.
TEST_P(SettingsLook, FocusedControlsShowARing)
{
    fillEveryRow();
    for (SettingsTab tab : allSettingsTabs()) {
        render(tab, 1200);
        showActive();
        SettingsView &v = view();
        int checked = 0;
        for (QWidget *widget : v.findChildren<QWidget *>()) {
            if (!widget->isVisibleTo(&v) || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus) ||
                widget->focusProxy() || widget->visibleRegion().isEmpty())
                continue;
            ++checked;
            EXPECT_TRUE(showsFocus(v, *widget)) << name(tab).toStdString() << ": "
                                               << widget->metaObject()->className() << " \""
                                               << shownText(widget).toStdString() << "\"";
        }
        EXPECT_GT(checked, 1) << name(tab).toStdString();
    }
}

class SchemeSwitch : public SettingsFixture {
protected:
    void TearDown() override
    {
        SettingsFixture::TearDown();
        QApplication::setPalette(m_palette);
    }

private:
    QPalette m_palette = QApplication::palette();
};

// The desktop turns dark while the window is open, then light again: every
// text still stands out, on the tab and with the disclosures the user left.
TEST_F(SchemeSwitch, TheOpenWindowFollowsTheDesktopBetweenLightAndDark)
{
    QApplication::setPalette(desktopPalette(false));
    SettingsWindowController controller({clock, opener, pictures.get()});
    controller.show(&coordinator(), updater.get(), {});
    controller.view()->updatesCard()->feedGroup()->header()->click();
    ASSERT_TRUE(controller.view()->state().showCustomUpdateFeed);
    for (bool dark : {true, false}) {
        QApplication::setPalette(desktopPalette(dark));
        QApplication::processEvents();
        SettingsView &v = *controller.view();
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(v.state().selectedTab, SettingsTab::general);
        EXPECT_TRUE(v.state().showCustomUpdateFeed);
        EXPECT_TRUE(v.updatesCard()->feedGroup()->isExpanded());
        expectTextsStandOut(renderAt(v), v, dark ? "dark" : "light");
    }
    controller.destroyWindow();
}

INSTANTIATE_TEST_SUITE_P(, SettingsLook,
                         ::testing::Values(Look{false, QLocale(QLocale::English, QLocale::UnitedStates)},
                                           Look{true, QLocale(QLocale::English, QLocale::UnitedStates)},
                                           Look{false, QLocale(QLocale::German, QLocale::Germany)},
                                           Look{true, QLocale(QLocale::German, QLocale::Germany)}),
                         lookName);

} // namespace
} // namespace velmo::test
