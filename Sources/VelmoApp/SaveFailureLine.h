#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace velmo {

class MeetingStore;
class SettingsStore;

// The popover's line that says, with the reason, when the reminders or the
// settings could not be saved; hidden while both are saved.
class SaveFailureLine : public QWidget {
    Q_OBJECT
public:
    SaveFailureLine(MeetingStore *meetings, SettingsStore *settings, QWidget *parent = nullptr);

    QString text() const;

Q_SIGNALS:
    // Shown, hidden or reworded: the popover's height follows.
    void changed();

private:
    void refresh();

    QPointer<MeetingStore> m_meetings;
    QPointer<SettingsStore> m_settings;
    QLabel *m_text = nullptr;
};

} // namespace velmo
