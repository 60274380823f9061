#pragma once

#include <QString>

#include <map>

namespace ostrel {

// About 50 ms per derivation on the restaurant's computer: slow enough that a copied database
// does not give the 4-6 digit PINs away, quick enough for one derivation per PIN entered.
inline constexpr int kPinHashIterations = 32'000;
inline constexpr int kPinSaltBytes = 16;
inline constexpr int kPinMinDigits = 4;
inline constexpr int kPinMaxDigits = 6;

// 4 to 6 ASCII digits.
[[nodiscard]] bool isValidPin(const QString& pin);
// 16 secure random bytes as URL-safe Base64 with its padding (24 characters).
[[nodiscard]] QString newPinSalt();

// Whether two stored hashes are of one PIN under the salt, whatever their forms. A hash of the
// older SHA-256 form is a plain digest whose PIN is found by trying every PIN (a fraction of a
// second): run it off the event loop. Derived hashes of two different iteration counts cannot be
// compared without the PIN and count as different.
[[nodiscard]] bool samePin(const QString& one, const QString& other, const QString& salt, int iterations);

// Whether a stored hash of either form (see PinCheck) is whole: the scheme's name, a count and 64
// hex digits, or 64 hex digits. A text of neither form is matched by no PIN whatever it holds.
[[nodiscard]] bool isWholePinHash(const QString& stored);

// One PIN under the install's salt, compared with stored hashes. The stored form names its
// scheme: "pbkdf2-sha256$<iterations>$<hex>" (PBKDF2-HMAC-SHA256), or, from older files,
// 64 hex digits of SHA-256 over "salt:PIN". The salt is the same for every member, so one
// derivation checks every row.
class PinCheck {
public:
    // Derives the hash to store at once: slow, so build it off the event loop.
    PinCheck(QString pin, QString salt, int iterations);

    [[nodiscard]] const QString& salt() const { return m_salt; }
    // The hash to store for this PIN.
    [[nodiscard]] const QString& hash() const { return m_hash; }
    // Whether a stored hash of any accepted form is this PIN's; another iteration count
    // costs one further derivation, made once.
    [[nodiscard]] bool matches(const QString& stored) const;
    // The same PIN under another salt (derived again unless the salt is this one).
    [[nodiscard]] PinCheck withSalt(const QString& salt) const;

private:
    [[nodiscard]] QString derived(int iterations) const;

    QString m_pin;
    QString m_salt;
    int m_iterations;
    QString m_hash;
    mutable std::map<int, QString> m_otherCounts;
};

} // namespace ostrel
