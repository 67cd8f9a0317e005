#pragma once
// The stored password form of the `secu` columns: libsodium's Argon2id string ("$argon2id$..."), which keeps
// a fresh random salt and the salted hash of the password's UTF-8 bytes together. Any other value (empty, or a
// clear text written before) is a clear password, compared as it stands and replaced at the next log-in.
#include <QString>

namespace password {

// The stored form of `clear`; empty when the hash could not be made (out of memory).
QString hash(const QString& clear);
// Whether `stored` is in the stored form rather than a clear password.
[[nodiscard]] bool isStoredForm(const QString& stored);
// Whether `typed` is the password that `stored` holds, in either form.
[[nodiscard]] bool matches(const QString& typed, const QString& stored);

}  // namespace password
