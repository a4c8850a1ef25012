#pragma once

#include <QTimer>
#include <QWidget>

class QPainter;

namespace velmo {

// An indeterminate circular progress indicator; it turns only while shown.
class BusySpinner : public QWidget {
    Q_OBJECT
public:
    // 10 points across at the mini control size, 16 at the small one.
    explicit BusySpinner(int diameter = 16, QWidget *parent = nullptr);

    // The spokes around `box`, the brightest at `phase` (0 to 11); shared with
    // buttons that draw a spinner in their label.
    static void paintSpinner(QPainter &painter, const QRectF &box, int phase, const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer m_timer;
    int m_phase = 0;
};

} // namespace velmo
