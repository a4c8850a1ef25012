#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace velmo {

// The building blocks every tab of the settings window is made of, so that
// all tabs share one look.

// A title over its content, with an optional footer line below.
class SettingsSection : public QWidget {
    Q_OBJECT
public:
    // An empty footer still counts: it keeps the footer's room below the content.
    SettingsSection(const QString &title, std::optional<QString> footer, QWidget *content, QWidget *parent = nullptr);

    QString title() const;
    std::optional<QString> footer() const;

private:
    QLabel *m_title = nullptr;
    QLabel *m_footer = nullptr;
};

// The rounded white card that holds a section's rows. It adds no padding.
class SettingsCard : public QWidget {
    Q_OBJECT
public:
    explicit SettingsCard(QWidget *parent = nullptr);
    QVBoxLayout *contentLayout() const { return m_layout; }
    void addWidget(QWidget *widget);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_layout = nullptr;
};

// A title with an optional subtitle, and a control at the trailing end.
class SettingsRow : public QWidget {
    Q_OBJECT
public:
    SettingsRow(const QString &title, const std::optional<QString> &subtitle, const QColor &subtitleColor,
                QWidget *control, QWidget *parent = nullptr);

    // An empty or absent subtitle shows the title alone.
    void setSubtitle(const std::optional<QString> &subtitle, const QColor &color);
    void setTitle(const QString &title);
    QString title() const;
    QString subtitle() const;
    QColor subtitleColor() const;
    QWidget *control() const { return m_control; }

private:
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QWidget *m_control = nullptr;
};

// The thin rule between the rows and blocks of a card.
class CardDivider : public QWidget {
    Q_OBJECT
public:
    explicit CardDivider(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The colour of a calendar's "#RRGGBB" text: any number of "#" at either end
// is dropped and exactly six hexadecimal digits must remain; anything else
// (three digits, an alpha pair, spaces, a sign) gives none.
// Shows `text` in the field unless it already does, keeping the cursor where
// it was: a field being typed in is never reset under the user's hands.
void showFieldText(QLineEdit *field, const QString &text);

std::optional<QColor> colorFromHex(const std::optional<QString> &text);

} // namespace velmo
