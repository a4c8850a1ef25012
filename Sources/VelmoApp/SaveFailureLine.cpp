/*
 * Shows the save errors of two stores as one orange text beside a warning mark. A saveErrorChanged
 * from either store leads to refresh, which rereads both errors and emits changed only if the text
 * or the visibility differs.
 */
#include "SaveFailureLine.h"

#include "TrayPopupStyle.h"
#include "Services/MeetingStore.h"
#include "Services/SettingsStore.h"
#include "Settings/SettingsSymbol.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace velmo {

using namespace TrayPopupStyle;

namespace {

class WarningMark : public QWidget {
public:
    explicit WarningMark(QWidget *parent) : QWidget(parent) { setFixedSize(13, 14); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        drawSettingsSymbol(painter, SettingsSymbol::exclamationmarkTriangleFill, QRectF(0, 1, 13, 13), orange(),
                           background());
    }
};

} // namespace

SaveFailureLine::SaveFailureLine(MeetingStore *meetings, SettingsStore *settings, QWidget *parent)
    : QWidget(parent), m_meetings(meetings), m_settings(settings)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // Aligned to the top so that the mark stays by the first line when the text wraps.
    row->addWidget(new WarningMark(this), 0, Qt::AlignTop);
    m_text = plainLabel({}, systemFont(11.5), orange(), this);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(m_text, 1);
    if (meetings)
        connect(meetings, &MeetingStore::saveErrorChanged, this, &SaveFailureLine::refresh);
    if (settings)
        connect(settings, &SettingsStore::saveErrorChanged, this, &SaveFailureLine::refresh);
    refresh();
}

QString SaveFailureLine::text() const
{
    return m_text->text();
}

void SaveFailureLine::refresh()
{
    QStringList failures;
    // The QPointer turns null once its store is destroyed, and that store is then skipped.
    if (m_meetings && !m_meetings->saveError().isEmpty())
        failures << m_meetings->saveError();
    if (m_settings && !m_settings->saveError().isEmpty())
        failures << m_settings->saveError();
    const QString text = failures.join(QLatin1Char('\n'));
    // isHidden tells the line's own state; isVisible would also be false while a parent is hidden.
    if (text == m_text->text() && isHidden() == text.isEmpty())
        return;
    m_text->setText(text);
    setHidden(text.isEmpty());
    // Sent last, so a listener that measures the line meets the new text and visibility.
    Q_EMIT changed();
}

} // namespace velmo
