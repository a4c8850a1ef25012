#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace velmo {

// Follows the pointer over a control that starts a preview: resting on it
// means a click may follow, so its overlay can be got ready; leaving it, or
// the control going out of sight, means it is no longer likely.
class PreviewHover final : public QObject {
    Q_OBJECT
public:
    // Watches `control` for as long as it lives.
    static PreviewHover *watch(QWidget *control, std::function<void()> onExpected,
                               std::function<void()> onNoLongerExpected);

    bool isExpecting() const { return m_expecting; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PreviewHover(QWidget *control, std::function<void()> onExpected, std::function<void()> onNoLongerExpected);

    std::function<void()> m_onExpected;
    std::function<void()> m_onNoLongerExpected;
    bool m_expecting = false;
};

} // namespace velmo
