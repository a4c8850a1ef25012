#pragma once

#include <QComboBox>

namespace velmo {

// A single-choice menu drawn as a desktop pop-up button: the chosen label and
// a pair of chevrons. With no choice made it shows an empty face.
class PopUpButton : public QComboBox {
    Q_OBJECT
public:
    explicit PopUpButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QColor withAlphaAccent();
};

} // namespace velmo
