/*
 * Checks that failureDescription turns a stored exception into readable text: the error's own
 * description for the velmo types in the table, what() for another standard exception, and the
 * caller's fallback when there is nothing to describe. Each failure is passed as an exception_ptr,
 * which hides its static type from the function under test.
 */
#include "Models/VelmoError.h"

#include "Calendar/GoogleAuthError.h"
#include "Models/AppUpdateError.h"
#include "Models/DecodingError.h"
#include "Models/TokenStoreError.h"
#include "Network/HTTPClient.h"
#include "Platform/SecretStore.h"
#include "Platform/SystemCalendar.h"

#include <gtest/gtest.h>

using namespace velmo;

namespace {

template <typename Error>
std::exception_ptr thrown(const Error &error)
{
    // The copy is made from the static type, so the template deduces it anew for each error;
    // taking a common base by reference would slice the object.
    return std::make_exception_ptr(error);
}

} // namespace

TEST(FailureDescription, EveryErrorOfVelmoGivesItsOwnDescription)
{
    const QString fallback = QStringLiteral("Unknown error");
    // An int and an empty pointer both end at the fallback. The empty one is a case of its own,
    // since std::rethrow_exception must not be given a null pointer.
    const struct {
        const char *name;
        std::exception_ptr failure;
        QString expected;
    } cases[] = {
        {"sign-in", thrown(GoogleAuthError::notAuthenticated()), QStringLiteral("Google Calendar is not connected.")},
        {"token store", thrown(TokenStoreError::unhandledStatus(3, QStringLiteral("locked"))),
         QStringLiteral("Keychain error (3): locked")},
        {"system calendar", thrown(SystemCalendarError(QStringLiteral("Calendar is gone"))),
         QStringLiteral("Calendar is gone")},
        {"secret store", thrown(SecretStoreError(2, QStringLiteral("The collection is locked"))),
         QStringLiteral("The collection is locked")},
        {"transport", thrown(HTTPTransportError(QNetworkReply::TimeoutError, QStringLiteral("Timed out"))),
         QStringLiteral("Timed out")},
        {"decoding", thrown(DecodingError(QStringLiteral("Not an object"))), QStringLiteral("Not an object")},
        {"updater", thrown(AppUpdateError::invalidResponse(404)), QStringLiteral("Update server returned HTTP 404.")},
        {"another exception", thrown(std::logic_error("broken")), QStringLiteral("broken")},
        {"not an exception", thrown(42), fallback},
        {"nothing", std::exception_ptr(), fallback},
    };
    for (const auto &c : cases)
        EXPECT_EQ(failureDescription(c.failure, fallback), c.expected) << c.name;
}
