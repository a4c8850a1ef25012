#pragma once

#include <QWidget>

class QLabel;

namespace velmo {

// The orange banner over the pages that shows a failed save of the settings or
// the reminders (on every page) and the sync coordinator's last error (on the
// General and Calendars pages) as they are, every line, selectable for copying.
class ErrorBanner : public QWidget {
    Q_OBJECT
public:
    explicit ErrorBanner(QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_text = nullptr;
};

} // namespace velmo
