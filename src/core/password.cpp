/*
 * Hashes and checks passwords with libsodium; hash and matches both go through ready first, except
 * that a clear stored value is compared directly.
 */
#include "password.h"

#include <sodium.h>

namespace password {

namespace {
// Every character counts: GBK would turn all it lacks into one "?".
QByteArray bytesOf(const QString& s) { return s.toUtf8(); }
bool ready() {
    // Runs once, on the first call; sodium_init returns 1 when already initialised, which also
    // counts as success.
    static const bool ok = sodium_init() >= 0;
    return ok;
}
}  // namespace

QString hash(const QString& clear) {
    if (!ready()) return QString();
    const QByteArray bytes = bytesOf(clear);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), quint64(bytes.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool isStoredForm(const QString& stored) { return stored.startsWith(QLatin1String("$argon2id$")); }

bool matches(const QString& typed, const QString& stored) {
    if (!isStoredForm(stored)) return typed == stored;
    if (!ready()) return false;
    const QByteArray s = stored.toLatin1();
    const QByteArray bytes = bytesOf(typed);
    // The salt and cost limits are read from the stored string, so changing the limits in hash
    // keeps older hashes verifiable.
    return crypto_pwhash_str_verify(s.constData(), bytes.constData(), quint64(bytes.size())) == 0;
}

}  // namespace password
