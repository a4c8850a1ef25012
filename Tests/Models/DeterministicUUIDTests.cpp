#include "Models/DeterministicUUID.h"
#include "Models/JsonCoding.h"

#include <gtest/gtest.h>

using namespace velmo;

// Expected values computed outside the program: SHA-256 of the UTF-8 text,
// first 16 bytes, version nibble 4 and RFC 4122 variant bits set.
TEST(DeterministicUUID, MatchesIndependentlyComputedVectors)
{
    struct Case { QString text; const char *expected; };
    const Case cases[] = {
        {QStringLiteral("abc"), "BA7816BF-8F01-4FEA-8141-40DE5DAE2223"},
        {QString(), "E3B0C442-98FC-4C14-9AFB-F4C8996FB924"},
        {QStringLiteral("google:team@example.com:evt123:1767225600"), "37BC0FC1-0FEC-44FE-9DBF-B7537142FDB5"},
        {QStringLiteral("eventkit:CAL-1:EVT-9:-1"), "C1F0180B-3B1E-46EA-B4AD-54EF281758CB"},
        // Non-ASCII text is hashed as UTF-8, not UTF-16 or Latin-1.
        {QString::fromUtf8("Grüße \xF0\x9F\xA6\x86"), "81E51454-7F98-4323-ADF7-608497016A51"},
    };
    for (const Case &c : cases) {
        const QUuid uuid = DeterministicUUID::from(c.text);
        EXPECT_EQ(json::uuidText(uuid), QLatin1String(c.expected)) << c.text.toStdString();
        EXPECT_EQ(uuid.version(), QUuid::Random);
        EXPECT_EQ(uuid.variant(), QUuid::DCE);
    }
}

TEST(DeterministicUUID, IsStableAndSeparatesTexts)
{
    EXPECT_EQ(DeterministicUUID::from(QStringLiteral("abc")), DeterministicUUID::from(QStringLiteral("abc")));
    EXPECT_NE(DeterministicUUID::from(QStringLiteral("abc")), DeterministicUUID::from(QStringLiteral("abd")));
    EXPECT_NE(DeterministicUUID::from(QStringLiteral("abc")), DeterministicUUID::from(QStringLiteral("ABC")));
}
