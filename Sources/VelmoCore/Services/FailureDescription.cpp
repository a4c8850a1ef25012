/*
 * Turns a caught exception into text for the user by rethrowing it and letting the first matching
 * handler pick the wording.
 */
#include "Services/FailureDescription.h"

#include "Calendar/GoogleAuthError.h"
#include "Models/AppUpdateError.h"
#include "Models/DecodingError.h"
#include "Platform/SecretStore.h"
#include "Platform/SystemCalendar.h"
#include "Services/HTTPClient.h"
#include "Services/KeychainTokenStore.h"

namespace velmo {

QString failureDescription(const std::exception_ptr &failure, const QString &fallback)
{
    // Rethrowing a null pointer is undefined behaviour, so an absent failure gets the fallback
    // here.
    if (!failure)
        return fallback;
    // Handlers are tried from top to bottom: std::exception has to stay below the specific types,
    // or it would take any of them that derives from it.
    try {
        std::rethrow_exception(failure);
    } catch (const GoogleAuthError &error) {
        return error.description();
    } catch (const AppUpdateError &error) {
        return error.description();
    } catch (const KeychainTokenStore::KeychainError &error) {
        return error.description();
    } catch (const SystemCalendarError &error) {
        return error.description();
    } catch (const HTTPTransportError &error) {
        return error.description();
    } catch (const DecodingError &error) {
        return error.description();
    } catch (const SecretStoreError &error) {
        return error.message();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return fallback;
    }
}

} // namespace velmo
