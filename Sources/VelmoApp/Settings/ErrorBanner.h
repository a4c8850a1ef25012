#pragma once

#include <QWidget>

class QLabel;

namespace velmo {

// The orange banner over the General and Calendars pages that shows the sync
// coordinator's last error as it is, every line of it, selectable for copying.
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
