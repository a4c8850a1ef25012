#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace velmo {

// Follows the pointer and the keyboard focus on a control that starts a
// preview: the pointer resting on it, or the focus on it, means a click or a
// key press may follow, so its overlay can be got ready; when neither is on
// it any more, or the control goes out of sight, it is no longer likely.
class PreviewIntent final : public QObject {
    Q_OBJECT
public:
    // Watches `control` for as long as it lives.
    static PreviewIntent *watch(QWidget *control, std::function<void()> onExpected,
                                std::function<void()> onNoLongerExpected);

    bool isExpecting() const { return m_expecting; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PreviewIntent(QWidget *control, std::function<void()> onExpected, std::function<void()> onNoLongerExpected);

    std::function<void()> m_onExpected;
    std::function<void()> m_onNoLongerExpected;
    // Follows whether the pointer or the focus is on the control.
    void follow(QWidget *control);
    bool m_hovered = false;
    bool m_focused = false;
    bool m_expecting = false;
};

} // namespace velmo
