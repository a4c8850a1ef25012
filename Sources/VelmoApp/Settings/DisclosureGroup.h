#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QWidget>

class QVBoxLayout;

namespace velmo {

// The clickable title of a disclosure group: a chevron that turns down when open.
class DisclosureHeader : public QAbstractButton {
    Q_OBJECT
public:
    DisclosureHeader(const QString &title, const QFont &font, const QColor &color, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    void setTitle(const QString &title);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont m_font;
    QColor m_color;
};

// A title that shows or hides the content below it. The content widget stays
// where it is while the group opens and closes, so a field inside keeps its
// focus and its cursor.
class DisclosureGroup : public QWidget {
    Q_OBJECT
public:
    DisclosureGroup(const QString &title, QWidget *content, const QFont &font, const QColor &color,
                    QWidget *parent = nullptr);

    bool isExpanded() const;
    // Emits nothing: the caller's flag is the source of truth.
    void setExpanded(bool expanded);
    void setTitle(const QString &title);
    QString title() const;
    DisclosureHeader *header() const { return m_header; }
    QWidget *content() const { return m_content; }

Q_SIGNALS:
    // Only when the user opens or closes the group.
    void expandedChanged(bool expanded);

private:
    DisclosureHeader *m_header = nullptr;
    QWidget *m_content = nullptr;
};

} // namespace velmo
