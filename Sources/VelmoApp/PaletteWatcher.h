#pragma once

#include <QObject>

#include <functional>

namespace velmo {

// Calls back each time the application's palette changes, as it does when
// the desktop's theme turns from light to dark or back.
class PaletteWatcher final : public QObject {
public:
    explicit PaletteWatcher(std::function<void()> onChange, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_onChange;
};

} // namespace velmo
