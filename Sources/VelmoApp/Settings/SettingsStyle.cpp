#include "Settings/SettingsStyle.h"

#include "Overlay/SceneKit/SceneColor.h"

#include <QLabel>
#include <QLocale>
#include <QRegularExpression>

namespace velmo::SettingsStyle {

QColor primary(double opacity)
{
    return QColor::fromRgbF(0, 0, 0, float(0.85 * opacity));
}

QColor secondary()
{
    return QColor::fromRgbF(0, 0, 0, 0.5f);
}

QColor tertiary()
{
    return QColor::fromRgbF(0, 0, 0, 0.3f);
}

QColor accent()
{
    return systemColor(SystemColor::blue, ColorScheme::light);
}

QColor green()
{
    return systemColor(SystemColor::green, ColorScheme::light).darker(112);
}

QColor orange()
{
    return systemColor(SystemColor::orange, ColorScheme::light);
}

QColor red()
{
    return systemColor(SystemColor::red, ColorScheme::light);
}

QColor controlBackground()
{
    return QColor(255, 255, 255);
}

QColor windowBackground()
{
    return windowBackgroundColor(ColorScheme::light);
}

QFont font(double pixelSize, Weight weight)
{
    return SceneFonts::system(pixelSize, weight);
}

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    label->setPalette(palette);
}

QLabel *label(const QString &text, const QFont &font, const QColor &color, QWidget *parent, bool wrap)
{
    auto *result = new QLabel(text, parent);
    result->setFont(font);
    result->setTextFormat(Qt::PlainText);
    result->setWordWrap(wrap);
    setTextColor(result, color);
    return result;
}

QString shortTimeFormat()
{
    QString format = QLocale().timeFormat(QLocale::ShortFormat);
    format.remove(QRegularExpression(QStringLiteral("[:.]ss?")));
    return format;
}

QString styleSheet()
{
    return QStringLiteral(R"(
QLineEdit, QTimeEdit {
    background: #ffffff;
    border: 1px solid rgba(0, 0, 0, 0.16);
    border-radius: 5px;
    padding: 2px 6px;
    min-height: 18px;
    selection-background-color: rgba(0, 122, 255, 0.28);
    selection-color: black;
    color: rgba(0, 0, 0, 0.85);
}
QLineEdit:focus, QTimeEdit:focus { border: 1px solid rgba(0, 122, 255, 0.75); }
QTimeEdit::up-button, QTimeEdit::down-button { width: 0px; border: none; }
QComboBox {
    background: #ffffff;
    border: 1px solid rgba(0, 0, 0, 0.16);
    border-radius: 5px;
    padding: 2px 8px;
    min-height: 18px;
    color: rgba(0, 0, 0, 0.85);
}
QComboBox:focus { border: 1px solid rgba(0, 122, 255, 0.75); }
QComboBox::drop-down { border: none; width: 18px; }
QComboBox QAbstractItemView {
    background: #ffffff;
    border: 1px solid rgba(0, 0, 0, 0.16);
    selection-background-color: rgba(0, 122, 255, 0.9);
    selection-color: white;
    outline: none;
}
QCheckBox { spacing: 8px; color: rgba(0, 0, 0, 0.85); }
QScrollArea { background: transparent; border: none; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar::handle:vertical { background: rgba(0, 0, 0, 0.22); border-radius: 3px; min-height: 30px; }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }
QProgressBar {
    background: rgba(0, 0, 0, 0.08);
    border: none;
    border-radius: 3px;
    max-height: 6px;
    min-height: 6px;
}
QProgressBar::chunk { background: #007aff; border-radius: 3px; }
)");
}

} // namespace velmo::SettingsStyle
