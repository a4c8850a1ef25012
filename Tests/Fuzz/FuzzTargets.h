#pragma once

// The readers of outside input, each as one entry point over raw bytes. The
// libFuzzer programs call them with generated inputs, and the ordinary test
// suite replays the seed corpus and every input that once failed.

#include <QByteArray>
#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

namespace velmo::fuzz {

// A property that must hold for every input was broken.
class PropertyFailure : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

struct Target {
    QString name;
    std::function<void(const QByteArray &)> run;
};

// Every target, named as its corpus folder under Tests/Fuzz/corpus/.
const std::vector<Target> &targets();
const Target *targetNamed(const QString &name);

} // namespace velmo::fuzz
