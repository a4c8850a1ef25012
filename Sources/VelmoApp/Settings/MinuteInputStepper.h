#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;

namespace velmo {

class StepperArrows;

// "Every [ 30 ] ⇅ min": a whole number of minutes as a locale-formatted
// field and a stepper. Whatever is typed, however large or small, is clamped
// into the range when the field commits; text that is no number is dropped
// and the stored value shown again.
class MinuteInputStepper : public QWidget {
    Q_OBJECT
public:
    MinuteInputStepper(const QString &label, qint64 minimum, qint64 maximum, qint64 step,
                       std::function<void(qint64)> write, QWidget *parent = nullptr);

    // Shows the stored value, unless the user is typing in the field.
    void setValue(qint64 value);
    qint64 value() const { return m_value; }
    qint64 clamp(qint64 value) const;

    QLineEdit *field() const { return m_field; }
    void stepUp();
    void stepDown();

protected:
    void changeEvent(QEvent *event) override;

private:
    void commitField();
    void write(qint64 value);

    qint64 m_minimum;
    qint64 m_maximum;
    qint64 m_step;
    qint64 m_value = 0;
    std::function<void(qint64)> m_write;
    QLineEdit *m_field = nullptr;
};

// The up and down arrows of a stepper, small control size.
class StepperArrows : public QWidget {
    Q_OBJECT
public:
    explicit StepperArrows(QWidget *parent = nullptr);

Q_SIGNALS:
    void stepped(int direction);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_pressed = 0;
};

} // namespace velmo
