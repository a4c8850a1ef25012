#pragma once

#include "Platform/Clock.h"
#include "ReminderRulePreset.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <memory>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace velmo {

class MeetingStore;

// The popover's second page: a small form that adds a manual reminder to the
// meeting store. What was typed survives closing the page without adding.
class ManualReminderComposer : public QWidget {
    Q_OBJECT
public:
    ManualReminderComposer(MeetingStore *store, std::shared_ptr<const Clock> clock, QWidget *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);
    QDateTime startTime() const;
    void setStartTime(const QDateTime &start);
    QDateTime minSelectableDate() const { return m_minSelectableDate; }
    QString locationOrLink() const;
    void setLocationOrLink(const QString &text);
    ReminderRulePreset selectedPreset() const;
    void setSelectedPreset(ReminderRulePreset preset);

    // Each showing of the popover: the earliest start is a minute ago, and a
    // start already passed moves to five minutes from now.
    void appear();
    // The quick-offset buttons: the start becomes now plus `seconds`.
    void applyQuickOffset(double seconds);
    // Stores the reminder, resets the form and asks to close; does nothing
    // while the trimmed title is empty.
    void addMeeting();
    bool canAdd() const;

    QLineEdit *titleField() const { return m_titleField; }
    QLineEdit *linkField() const { return m_linkField; }
    QDateTimeEdit *startPicker() const { return m_startPicker; }
    QComboBox *rulePicker() const { return m_rulePicker; }
    QPushButton *addButton() const { return m_addButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QToolButton *closeButton() const { return m_closeButton; }
    QPushButton *quickOffsetButton(int index) const { return m_quickButtons.value(index); }

Q_SIGNALS:
    // Close button, "Cancel", or a reminder added.
    void closeRequested();

private:
    QPushButton *makeQuickOffsetButton(const QString &label, double seconds);
    void updateAddButton();
    void setMinSelectableDate(const QDateTime &moment);

    QPointer<MeetingStore> m_store;
    std::shared_ptr<const Clock> m_clock;
    QDateTime m_minSelectableDate;
    QLineEdit *m_titleField;
    QLineEdit *m_linkField;
    QDateTimeEdit *m_startPicker;
    QComboBox *m_rulePicker;
    QPushButton *m_addButton;
    QPushButton *m_cancelButton;
    QToolButton *m_closeButton;
    QList<QPushButton *> m_quickButtons;
};

} // namespace velmo
