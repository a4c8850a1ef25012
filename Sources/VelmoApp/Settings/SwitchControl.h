#pragma once

#include <QAbstractButton>

namespace velmo {

// An on/off switch of the small control size. `clicked(bool)` reports the
// user's changes; setChecked from the stores emits only `toggled`.
class SwitchControl : public QAbstractButton {
    Q_OBJECT
public:
    explicit SwitchControl(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};

} // namespace velmo
