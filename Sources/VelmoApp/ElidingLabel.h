#pragma once

#include <QLabel>

namespace velmo {

// A one-line label that ends in "…" when it has not the room for its text.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    ElidingLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent = nullptr);
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace velmo
