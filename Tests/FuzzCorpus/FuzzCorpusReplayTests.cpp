#include "FuzzTargets.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace velmo::fuzz;

// Every seed and every input the fuzzers once broke on (the crash-* files
// beside the seeds) goes through its target again, under the test build's
// sanitizers.
TEST(FuzzCorpus, EveryKeptInputPassesItsTarget)
{
    const QDir corpus(QStringLiteral(VELMO_FUZZ_CORPUS));
    ASSERT_TRUE(corpus.exists());
    for (const Target &target : targets()) {
        const QDir folder(corpus.filePath(target.name));
        const QStringList files = folder.entryList(QDir::Files, QDir::Name);
        EXPECT_FALSE(files.isEmpty()) << "no seeds for " << target.name.toStdString();
        for (const QString &name : files) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray input = file.readAll();
            try {
                target.run(input);
            } catch (const PropertyFailure &failure) {
                ADD_FAILURE() << target.name.toStdString() << "/" << name.toStdString() << ": " << failure.what();
            }
        }
    }
}
