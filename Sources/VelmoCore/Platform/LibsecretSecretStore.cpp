// GLib first: its headers name things `signals`.
#include <libsecret/secret.h>

#include "Platform/LibsecretSecretStore.h"

namespace velmo {

namespace {

// libsecret takes the schema by pointer, so it is one static object that lasts as long as the
// process. The entry with the null name ends the attribute list. Reading, writing and removing
// must all use this same schema, or they would not find each other's items.
const SecretSchema *schema()
{
    static const SecretSchema value = {
        VELMO_BUNDLE_IDENTIFIER ".Secret",
        SECRET_SCHEMA_NONE,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SecretSchemaAttributeType(0)},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &value;
}

// Code and message are copied out first, because both belong to the GError and are gone once it is
// freed. Takes ownership of `error`, which must not be null.
[[noreturn]] void fail(GError *error)
{
    const int code = error->code;
    const QString message = QString::fromUtf8(error->message);
    g_error_free(error);
    throw SecretStoreError(code, message);
}

} // namespace

std::optional<QByteArray> LibsecretSecretStore::read(const QString &service, const QString &account)
{
    // The UTF-8 copies are named so that their bytes outlive the call below, which gets bare
    // pointers. Its list of attribute pairs must end with a null pointer.
    const QByteArray serviceText = service.toUtf8(), accountText = account.toUtf8();
    GError *error = nullptr;
    SecretValue *value = secret_password_lookup_binary_sync(schema(), nullptr, &error,
                                                            "service", serviceText.constData(),
                                                            "account", accountText.constData(), nullptr);
    if (error)
        fail(error);
    if (!value)
        return std::nullopt;
    gsize length = 0;
    const gchar *bytes = secret_value_get(value, &length);
    // The bytes belong to `value`, so they are copied before it is released. The explicit length
    // keeps zero bytes inside the secret.
    QByteArray data(bytes, qsizetype(length));
    secret_value_unref(value);
    return data;
}

void LibsecretSecretStore::write(const QString &service, const QString &account, const QByteArray &data)
{
    const QByteArray serviceText = service.toUtf8(), accountText = account.toUtf8();
    // The label is what keyring programs display, for example "mail (work)"; lookups go by the two
    // attributes instead.
    const QByteArray label = (service + QStringLiteral(" (") + account + QLatin1Char(')')).toUtf8();
    SecretValue *value = secret_value_new(data.constData(), gssize(data.size()), "application/octet-stream");
    GError *error = nullptr;
    secret_password_store_binary_sync(schema(), SECRET_COLLECTION_DEFAULT, label.constData(), value, nullptr, &error,
                                      "service", serviceText.constData(),
                                      "account", accountText.constData(), nullptr);
    // Released before the error test, since fail() does not return. An item that already has these
    // attributes is updated, not doubled.
    secret_value_unref(value);
    if (error)
        fail(error);
}

void LibsecretSecretStore::remove(const QString &service, const QString &account)
{
    const QByteArray serviceText = service.toUtf8(), accountText = account.toUtf8();
    GError *error = nullptr;
    // False without an error means there was nothing to remove.
    secret_password_clear_sync(schema(), nullptr, &error,
                               "service", serviceText.constData(),
                               "account", accountText.constData(), nullptr);
    if (error)
        fail(error);
}

} // namespace velmo
