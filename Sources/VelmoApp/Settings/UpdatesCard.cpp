/*
 * Shows the updater's status and lets the user check, install, download by hand and choose the
 * feed. The constructor builds the whole card once; after that, the updater's and the store's
 * change signals lead to refresh(), which redraws it from the current status, settings and
 * resolved feed. User actions go the other way, into the updater, the store or the shared view
 * state, and come back through those signals or the next refresh. The card has no timer, so a text
 * such as "5 minutes ago" moves on only when refresh() runs.
 */
#include "Settings/UpdatesCard.h"

#include "Services/DetachedTask.h"
#include "Services/SettingsStore.h"
#include "Settings/BusySpinner.h"
#include "Settings/DisclosureGroup.h"
#include "Settings/SettingsButton.h"
#include "Settings/SettingsComponents.h"
#include "Settings/SettingsSidebar.h"
#include "Settings/SettingsStyle.h"
#include "Settings/SwitchControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace velmo {

// The app icon with an optional status badge in its lower right corner. The icon takes 34 of the
// 38 px, and the 15 px badge spans 22.5 to 37.5 on both axes, so it overhangs the icon by 3.5 px.
class IconWithBadge : public QWidget {
public:
    explicit IconWithBadge(QWidget *parent) : QWidget(parent) { setFixedSize(38, 38); }

    // Without a symbol the plain icon is drawn and the color has no effect.
    void setBadge(std::optional<SettingsSymbol> symbol, const QColor &color)
    {
        m_symbol = symbol;
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintAppBrandIcon(painter, QRectF(0, 0, 34, 34));
        if (m_symbol) {
            // A white rim keeps the badge apart from the icon under it.
            const QRectF badge(38 - 15.5, 38 - 15.5, 15, 15);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            painter.drawEllipse(badge.adjusted(-1, -1, 1, 1));
            drawSettingsSymbol(painter, *m_symbol, badge, m_color, Qt::white);
        }
    }

private:
    std::optional<SettingsSymbol> m_symbol;
    QColor m_color;
};

namespace {

// Each arg() fills the lowest numbered marker left, so number, unit and suffix must keep this
// order. 1 and "minute" give "1 minute ago", 2 gives "2 minutes ago".
QString plural(qint64 n, const char *unit)
{
    return QStringLiteral("%1 %2%3 ago").arg(n).arg(QLatin1String(unit)).arg(n == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

// Picks the largest unit that fits and rounds down. The tests run from short to long, and each
// relies on the ones before it having failed. 119 seconds give "1 minute ago", 10 days "1 week
// ago", 29 days "4 weeks ago" and 364 days "12 months ago", since a month counts as 30 days and a
// year as 365. A date later than now gives a negative count and so "just now".
QString relativeCheckedText(const QDateTime &date, const QDateTime &now)
{
    const qint64 seconds = date.secsTo(now);
    if (seconds < 45)
        return QStringLiteral("just now");
    if (seconds < 60)
        return plural(seconds, "second");
    if (seconds < 3600)
        return plural(seconds / 60, "minute");
    if (seconds < 86400)
        return plural(seconds / 3600, "hour");
    if (seconds < 7 * 86400)
        return plural(seconds / 86400, "day");
    if (seconds < 30 * 86400)
        return plural(seconds / (7 * 86400), "week");
    if (seconds < 365 * 86400)
        return plural(seconds / (30 * 86400), "month");
    return plural(seconds / (365 * 86400), "year");
}

// The updater and the store are held by reference and must outlive the card. The widgets start
// without status texts; the refresh at the end fills them in.
UpdatesCard::UpdatesCard(AppUpdater &updater, SettingsStore &settingsStore, SettingsViewState &state,
                         std::shared_ptr<const Clock> clock, QWidget *parent)
    : QWidget(parent), m_updater(updater), m_settingsStore(settingsStore), m_state(state), m_clock(std::move(clock))
{
    auto *card = new SettingsCard;

    auto *header = new QWidget(card);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(14, 11, 14, 11);
    headerLayout->setSpacing(12);
    m_icon = new IconWithBadge(header);
    headerLayout->addWidget(m_icon, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = SettingsStyle::label({}, SettingsStyle::font(13, SettingsStyle::Weight::semibold),
                                   SettingsStyle::primary(), header);
    m_subtitle = SettingsStyle::label({}, SettingsStyle::font(11.5), SettingsStyle::secondary(), header, true);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    headerLayout->addLayout(texts, 1);
    headerLayout->addSpacing(8);
    m_checkNow = new SettingsButton(QStringLiteral("Check Now"), SettingsButton::Kind::bordered,
                                    SettingsButton::Size::small, header);
    m_update = new SettingsButton(QStringLiteral("Update & Relaunch"), SettingsButton::Kind::prominent,
                                  SettingsButton::Size::small, header);
    m_spinner = new BusySpinner(16, header);
    headerLayout->addWidget(m_checkNow, 0, Qt::AlignVCenter);
    headerLayout->addWidget(m_update, 0, Qt::AlignVCenter);
    headerLayout->addWidget(m_spinner, 0, Qt::AlignVCenter);
    headerLayout->addSpacing(0);
    connect(m_checkNow, &QAbstractButton::clicked, this, [this] { startDetached(m_updater.checkForUpdates(true)); });
    // The release that the status carries at the moment of the click.
    connect(m_update, &QAbstractButton::clicked, this, [this] {
        // A click that comes after the status has moved on does nothing. The dereference relies on
        // an available status carrying a release.
        if (m_updater.status().kind() == AppUpdateStatus::Kind::available)
            startDetached(m_updater.downloadAndInstall(*m_updater.status().availableRelease()));
    });
    card->addWidget(header);

    m_progressBlock = new QWidget(card);
    auto *progressLayout = new QVBoxLayout(m_progressBlock);
    progressLayout->setContentsMargins(14, 0, 14, 10);
    progressLayout->setSpacing(4);
    m_progress = new QProgressBar(m_progressBlock);
    // Counts in thousandths, so the bar moves in steps of 0.1 percent. refreshHeader() scales by
    // the same 1000; change both together.
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(false);
    progressLayout->addWidget(m_progress);
    card->addWidget(m_progressBlock);

    // Divider, notes and the manual link share one block, so a single setVisible in
    // refreshHeader() shows or hides them together.
    m_notesBlock = new QWidget(card);
    auto *notesOuter = new QVBoxLayout(m_notesBlock);
    notesOuter->setContentsMargins(0, 0, 0, 0);
    notesOuter->setSpacing(0);
    notesOuter->addWidget(new CardDivider(m_notesBlock));
    auto *notesRow = new QHBoxLayout;
    notesRow->setContentsMargins(14, 9, 14, 9);
    notesRow->setSpacing(8);
    m_notes = SettingsStyle::label({}, SettingsStyle::font(11.5), SettingsStyle::secondary(), m_notesBlock, true);
    notesRow->addWidget(m_notes, 1, Qt::AlignTop);
    notesRow->addSpacing(8);
    m_manualDownload = new SettingsButton(QStringLiteral("Manual Download\u2026"), SettingsButton::Kind::link,
                                          SettingsButton::Size::small, m_notesBlock);
    m_manualDownload->setLabelFont(SettingsStyle::font(11.5));
    notesRow->addWidget(m_manualDownload, 0, Qt::AlignTop);
    notesOuter->addLayout(notesRow);
    connect(m_manualDownload, &QAbstractButton::clicked, this, [this] {
        const auto release = m_updater.status().availableRelease();
        if (release)
            m_updater.openDownloadPage(*release);
    });
    card->addWidget(m_notesBlock);

    card->addWidget(new CardDivider(card));
    m_automatic = new SwitchControl;
    // Listens to clicked, which setChecked does not emit, so refresh() can correct the switch
    // without writing the value back to the updater.
    connect(m_automatic, &QAbstractButton::clicked, this, [this](bool on) { m_updater.setAutomaticChecksEnabled(on); });
    card->addWidget(new SettingsRow(QStringLiteral("Check Automatically"),
                                    QStringLiteral("Check in the background for new Velmo releases"),
                                    SettingsStyle::secondary(), m_automatic, card));
    card->addWidget(new CardDivider(card));

    auto *feedContent = new QWidget;
    auto *feedLayout = new QVBoxLayout(feedContent);
    feedLayout->setContentsMargins(0, 8, 0, 0);
    feedLayout->setSpacing(6);
    m_feedField = new QLineEdit(feedContent);
    m_feedField->setFont(SettingsStyle::font(12.5));
    feedLayout->addWidget(m_feedField);
    m_feedHint = SettingsStyle::label({}, SettingsStyle::font(11), SettingsStyle::secondary(), feedContent, true);
    m_feedHint->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    feedLayout->addWidget(m_feedHint);
    // Stored exactly as typed; the feed resolver passes over what it cannot use.
    connect(m_feedField, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_settingsStore.modifySettings([&](AppSettings &s) { s.updateFeedURL = text; });
    });
    m_feedGroup = new DisclosureGroup(QStringLiteral("Update Feed URL"), feedContent, SettingsStyle::font(12),
                                      SettingsStyle::secondary(), card);
    m_feedGroup->setContentsMargins(14, 10, 14, 10);
    // Keeps the open state where refreshFeed() reads it. Without this, the next refresh would fold
    // a group that the user has just opened.
    connect(m_feedGroup, &DisclosureGroup::expandedChanged, this,
            [this](bool open) { m_state.showCustomUpdateFeed = open; });
    card->addWidget(m_feedGroup);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new SettingsSection(QStringLiteral("Updates"), std::nullopt, card));

    // Connected once the widgets exist, because refresh() touches nearly all of them. It may run
    // often and for unrelated settings, so it has to be harmless when nothing has changed.
    connect(&m_updater, &AppUpdater::statusChanged, this, &UpdatesCard::refresh);
    connect(&m_updater, &AppUpdater::lastCheckedDateChanged, this, &UpdatesCard::refresh);
    connect(&m_settingsStore, &SettingsStore::settingsChanged, this, &UpdatesCard::refresh);
    refresh();
}

void UpdatesCard::refresh()
{
    // Resolved once and passed to both parts, so that the header and the feed field describe the
    // same feed.
    const ResolvedUpdateFeed feed = m_updater.resolvedFeed();
    refreshHeader(feed);
    refreshFeed(feed);
    const bool automatic = m_settingsStore.settings().automaticallyCheckForUpdates;
    // Follows the store silently: the blocker holds back toggled while the switch is corrected.
    if (m_automatic->isChecked() != automatic) {
        const QSignalBlocker blocker(m_automatic);
        m_automatic->setChecked(automatic);
    }
}

// Turns the status into badge, texts and one action, then applies them to the widgets in one place
// after the switch. A new status kind needs its case here; without one the title and subtitle
// would be empty.
void UpdatesCard::refreshHeader(const ResolvedUpdateFeed &feed)
{
    const AppUpdateStatus &status = m_updater.status();
    const QString current = m_updater.currentVersion().shortString();
    const QString releaseVersion = status.availableRelease() ? status.availableRelease()->version : QString();
    const QDateTime now = m_clock->now();
    QString title;
    QString subtitle;
    QColor subtitleColor = SettingsStyle::secondary();
    // Check Now is the default and serves upToDate, error and idle. One variable decides the
    // visibility of both buttons and the spinner, so exactly one of the three shows.
    enum class Action { checkNow, update, spinner } action = Action::checkNow;
    // Idle and checking set no badge. Without the reset they would keep the badge of the status
    // before them.
    m_badge.reset();
    switch (status.kind()) {
    case AppUpdateStatus::Kind::upToDate:
        m_badge = SettingsSymbol::checkmarkCircleFill;
        m_badgeColor = SettingsStyle::green();
        title = QStringLiteral("Velmo is up to date");
        subtitle = QStringLiteral("Version ") + current + QStringLiteral(" \u2022 Last checked ") +
                   relativeCheckedText(status.checkedAt(), now);
        break;
    case AppUpdateStatus::Kind::available:
        m_badge = SettingsSymbol::arrowDownCircleFill;
        m_badgeColor = SettingsStyle::accent();
        title = QStringLiteral("Velmo v") + releaseVersion + QStringLiteral(" is available");
        subtitle = QStringLiteral("You have v") + current + QStringLiteral(" \u2014 ready to install and relaunch");
        action = Action::update;
        break;
    case AppUpdateStatus::Kind::downloading:
        m_badge = SettingsSymbol::arrowDownCircleFill;
        m_badgeColor = SettingsStyle::accent();
        title = QStringLiteral("Downloading Velmo v") + releaseVersion + QStringLiteral("\u2026");
        // Cut and not rounded, so 0.999 reads "99%" and "100%" does not appear early.
        subtitle = QString::number(qint64(std::trunc(status.progress() * 100))) +
                   QStringLiteral("% downloaded \u2022 Verifying SHA-256 & signature");
        action = Action::spinner;
        break;
    case AppUpdateStatus::Kind::installing:
        m_badge = SettingsSymbol::arrowDownCircleFill;
        m_badgeColor = SettingsStyle::accent();
        title = QStringLiteral("Installing Velmo v") + releaseVersion + QStringLiteral("\u2026");
        subtitle = QStringLiteral("Verifying signature and relaunching Velmo\u2026");
        action = Action::spinner;
        break;
    case AppUpdateStatus::Kind::error:
        m_badge = SettingsSymbol::exclamationmarkCircleFill;
        m_badgeColor = SettingsStyle::orange();
        title = QStringLiteral("Update check failed");
        subtitle = status.message();
        subtitleColor = SettingsStyle::orange();
        break;
    case AppUpdateStatus::Kind::idle: {
        title = QStringLiteral("Velmo v") + current;
        // A missing feed comes before an old check date, because no check can be started until a
        // feed is configured.
        const std::optional<QDateTime> &lastChecked = m_updater.lastCheckedDate();
        if (!feed.isConfigured())
            subtitle = QStringLiteral("Configure an update feed URL below once your site is live");
        else if (lastChecked)
            subtitle = QStringLiteral("Last checked ") + relativeCheckedText(*lastChecked, now);
        // Promise automatic updates only while automatic checks are on.
        else if (m_settingsStore.settings().automaticallyCheckForUpdates)
            subtitle = QStringLiteral("Automatic updates enabled");
        else
            subtitle = QStringLiteral("Automatic checks are off");
        break;
    }
    case AppUpdateStatus::Kind::checking:
        title = QStringLiteral("Checking for updates\u2026");
        subtitle = QStringLiteral("Contacting update server\u2026");
        action = Action::spinner;
        break;
    }
    m_icon->setBadge(m_badge, m_badgeColor);
    // Texts are set only when they differ, so a refresh without news leaves the labels alone.
    if (m_title->text() != title)
        m_title->setText(title);
    if (m_subtitle->text() != subtitle)
        m_subtitle->setText(subtitle);
    SettingsStyle::setTextColor(m_subtitle, subtitleColor);
    m_checkNow->setVisible(action == Action::checkNow);
    // Without a feed the button stays in view but is disabled, while the idle subtitle asks for a
    // feed URL.
    m_checkNow->setEnabled(feed.isConfigured());
    m_update->setVisible(action == Action::update);
    m_spinner->setVisible(action == Action::spinner);
    m_spinner->setContentsMargins(0, 0, 4, 0);

    const bool downloading = status.kind() == AppUpdateStatus::Kind::downloading;
    m_progressBlock->setVisible(downloading);
    // Rounded to the bar's thousandths: 0.4567 gives 457, while the subtitle reads "45%". The
    // clamp matters because QProgressBar ignores a value outside its range and would stay at the
    // old one.
    if (downloading)
        m_progress->setValue(int(std::lround(std::clamp(status.progress(), 0.0, 1.0) * 1000)));

    const auto release = status.availableRelease();
    // Notes that are missing or only white space count as none. The order of the tests guards the
    // dereferences, and a true result means that both the release and its notes are set, which the
    // lines below rely on.
    const bool notes = status.kind() == AppUpdateStatus::Kind::available && release && release->releaseNotes &&
                       !release->releaseNotes->trimmed().isEmpty();
    m_notesBlock->setVisible(notes);
    if (notes && m_notes->text() != *release->releaseNotes)
        m_notes->setText(*release->releaseNotes);
    // The short circuit keeps an absent release from being dereferenced. The link is enabled only
    // if the release also yields a download page URL.
    m_manualDownload->setEnabled(notes && AppUpdater::downloadPageURL(*release).has_value());
}

// Shows the stored override as the field's text and describes the resolved feed around it. With a
// bundled feed, the title and placeholder present the field as an optional override, and the hint
// names the feed's URL.
void UpdatesCard::refreshFeed(const ResolvedUpdateFeed &feed)
{
    m_feedGroup->setTitle(feed.isBundled ? QStringLiteral("Custom Update Feed URL") : QStringLiteral("Update Feed URL"));
    // The view state decides, also when it was changed from outside the card. If setExpanded
    // reports the change, the handler merely stores the value that is already there.
    if (m_feedGroup->isExpanded() != m_state.showCustomUpdateFeed)
        m_feedGroup->setExpanded(m_state.showCustomUpdateFeed);
    m_feedField->setPlaceholderText(feed.isBundled ? QStringLiteral("Override bundled feed URL (optional)")
                                                   : QStringLiteral("https://updates.example.invalid/velmo/latest.json"));
    showFieldText(m_feedField, m_settingsStore.settings().updateFeedURL);
    const QString hint =
        feed.isBundled
            ? QStringLiteral("Bundled feed: ") + (feed.url ? feed.url->toString() : QString())
            : QStringLiteral("Set VelmoUpdateFeedURL in app-info.json, or VELMO_UPDATE_FEED_URL in the environment, to bundle a feed.");
    // The hint can be selected by mouse and keyboard, so it is replaced only when its text has
    // really changed.
    if (m_feedHint->text() != hint)
        m_feedHint->setText(hint);
}

QString UpdatesCard::primaryTitle() const
{
    return m_title->text();
}

QString UpdatesCard::subtitle() const
{
    return m_subtitle->text();
}

// Reads the palette role in which a QLabel draws its text, so it reports the color in use and not
// a separate copy.
QColor UpdatesCard::subtitleColor() const
{
    return m_subtitle->palette().color(QPalette::WindowText);
}

} // namespace velmo
