/*
 * Rethrows a stored exception to learn its type and picks the matching text.
 */
#include "Models/VelmoError.h"

namespace velmo {

QString failureDescription(const std::exception_ptr &failure, const QString &fallback)
{
    if (!failure)
        return fallback;
    try {
        // The VelmoError handler must stay first, since std::exception is its base and would catch
        // it too.
        std::rethrow_exception(failure);
    } catch (const VelmoError &error) {
        return error.description();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return fallback;
    }
}

} // namespace velmo
