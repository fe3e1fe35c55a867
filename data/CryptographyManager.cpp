/*
 * Turns text into sealed Base64 text and back with OpenSSL, and makes hashes and random passwords.
 * Encrypting runs from DeriveKeys into Seal, which calls Cipher, Mac and Base64Encode in turn;
 * decrypting derives the same keys and lets Unseal undo those steps, with the MAC checked before
 * the cipher runs. Seal and Unseal take ready keys, so a caller can reuse one slow derivation. The
 * data salt is shared state: it feeds both the key derivation and PassCryptography, so changing it
 * changes the results of both.
 */
#include "data/CryptographyManager.h"

#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "engine/storage/Utf8.h"
#include "foundation/AppConfig.h"

namespace {

// Lets the unique_ptr in Cipher free the context on its failure returns too.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Callers must check ok before using the result: when it is false, the returned bytes are no
// usable MAC.
std::array<std::uint8_t, CryptographyManager::kMacLength> Mac(const CryptographyManager::Keys& keys,
                                                              std::string_view data, bool& ok) {
    std::array<std::uint8_t, CryptographyManager::kMacLength> out{};
    unsigned int length = 0;
    ok = HMAC(EVP_sha256(), keys.mac.data(), static_cast<int>(keys.mac.size()), Bytes(data), data.size(), out.data(),
              &length) != nullptr &&
         length == out.size();
    return out;
}

// AES-256-CBC over data with the key and IV; nullopt when the library refuses (a bad padding when decrypting).
std::optional<std::string> Cipher(bool encrypt, const CryptographyManager::Keys& keys, const unsigned char* iv,
                                  std::string_view data) {
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, keys.cipher.data(), iv, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // PKCS#7 padding adds 1 to 16 bytes, so 16 spare bytes are enough: 5 bytes of text become 16,
    // and 32 become 48.
    std::string out(data.size() + 16, '\0');
    int written = 0;
    int last = 0;
    auto* buffer = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), buffer, &written, Bytes(data), static_cast<int>(data.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), buffer + written, &last) != 1)
        return std::nullopt;
    // Cuts the unused room off; when decrypting, the padding has already been left out of these
    // counts.
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

// The ASCII encoding of a UTF-8 text: each code point above U+007F becomes "?", one per UTF-16 unit.
std::string Ascii(std::string_view text) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t cp = engine::Utf8::Next(text, pos);
        if (cp < 0x80)
            out.push_back(static_cast<char>(cp));
        else
            out.append(cp > 0xFFFF ? "??" : "?");
    }
    return out;
}

// "=" is left out on purpose, so that Base64Decode refuses padding anywhere but at the end.
bool IsBase64Character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

// Runs for every copy of the keys, temporaries included. OPENSSL_cleanse is used because a plain
// memset before destruction may be optimised away.
CryptographyManager::Keys::~Keys() {
    OPENSSL_cleanse(cipher.data(), cipher.size());
    OPENSSL_cleanse(mac.data(), mac.size());
}

std::optional<CryptographyManager::Keys> CryptographyManager::DeriveKeys(std::string_view secret) const {
    std::array<std::uint8_t, 64> derived{};
    const std::string& salt = settings_.dataSalt;
    // The salt and the round count are not stored in the sealed text, so changing either makes
    // texts sealed earlier unreadable.
    if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()), Bytes(salt), static_cast<int>(salt.size()),
                          kIterations, EVP_sha256(), static_cast<int>(derived.size()), derived.data()) != 1) {
        AppConfig::LogError("CryptographyManager: the key derivation failed");
        return std::nullopt;
    }
    Keys keys;
    std::copy(derived.begin(), derived.begin() + 32, keys.cipher.begin());
    std::copy(derived.begin() + 32, derived.end(), keys.mac.begin());
    OPENSSL_cleanse(derived.data(), derived.size());
    return keys;
}

std::string CryptographyManager::Seal(const Keys& keys, std::string_view plainText) {
    std::array<unsigned char, kIvLength> iv{};
    // A fresh IV for each call makes the same text seal differently every time.
    if (RAND_bytes(iv.data(), static_cast<int>(iv.size())) != 1) {
        AppConfig::LogError("CryptographyManager: no random IV could be drawn; nothing was enciphered");
        return {};
    }
    const auto cipherText = Cipher(true, keys, iv.data(), plainText);
    if (!cipherText) {
        AppConfig::LogError("CryptographyManager: the cipher failed; nothing was enciphered");
        return {};
    }
    std::string sealed;
    sealed.reserve(1 + kIvLength + cipherText->size() + kMacLength);
    sealed.push_back(static_cast<char>(kFormatVersion));
    sealed.append(reinterpret_cast<const char*>(iv.data()), iv.size());
    sealed += *cipherText;
    bool ok = false;
    // The MAC is taken before it is appended, so it covers the version byte, the IV and the cipher
    // text, exactly the body that Unseal checks.
    const auto mac = Mac(keys, sealed, ok);
    if (!ok) {
        AppConfig::LogError("CryptographyManager: the MAC failed; nothing was enciphered");
        return {};
    }
    sealed.append(reinterpret_cast<const char*>(mac.data()), mac.size());
    return Base64Encode(sealed);
}

std::optional<std::string> CryptographyManager::Unseal(const Keys& keys, std::string_view sealedText) {
    const auto sealed = Base64Decode(sealedText);
    // The shortest sealed text holds one cipher block.
    if (!sealed || sealed->size() < 1 + kIvLength + 16 + kMacLength ||
        static_cast<std::uint8_t>((*sealed)[0]) != kFormatVersion)
        return std::nullopt;
    // For a 5-byte plain text, sealed holds 1 + 16 + 16 + 32 = 65 bytes, and body is the first 33.
    const std::string_view body(sealed->data(), sealed->size() - kMacLength);
    bool ok = false;
    const auto expected = Mac(keys, body, ok);
    // A wrong password ends here as well, since it derives another MAC key.
    if (!ok || CRYPTO_memcmp(expected.data(), sealed->data() + body.size(), kMacLength) != 0)
        return std::nullopt;
    const auto* iv = reinterpret_cast<const unsigned char*>(body.data() + 1);
    return Cipher(false, keys, iv, body.substr(1 + kIvLength));
}

std::string CryptographyManager::EncryptString(std::string_view plainText, std::string_view password) const {
    const auto keys = DeriveKeys(password);
    return keys ? Seal(*keys, plainText) : std::string();
}

std::optional<std::string> CryptographyManager::DecryptString(std::string_view cipherText,
                                                              std::string_view password) const {
    const auto keys = DeriveKeys(password);
    if (!keys)
        return std::nullopt;
    // Unseal gives one nullopt for all its refusals and logs nothing itself, hence the single
    // broad warning.
    auto plain = Unseal(*keys, cipherText);
    if (!plain)
        AppConfig::LogWarning("CryptographyManager: the text cannot be deciphered with this password, or was changed");
    return plain;
}

std::string CryptographyManager::ToBase64(std::string_view text) {
    std::string encoded = Base64Encode(text);
    // "-" is outside the standard alphabet, so the swap can be undone, but Base64Decode refuses
    // the name until "-" is turned back into "/".
    for (char& c : encoded) {
        if (c == '/')
            c = '-';
    }
    return encoded;
}

std::string CryptographyManager::Base64Encode(std::string_view bytes) {
    // The extra byte takes the terminating NUL that EVP_EncodeBlock writes: 5 bytes need 8
    // characters plus 1, and the resize drops the last.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes), static_cast<int>(bytes.size()));
    out.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return out;
}

std::optional<std::string> CryptographyManager::Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    // Checked here because EVP_DecodeBlock skips some surrounding white space instead of refusing
    // it.
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsBase64Character(text[i]))
            return std::nullopt;
    }
    if (text.empty())
        return std::string();
    std::string out(text.size() / 4 * 3, '\0');
    const int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(text), static_cast<int>(text.size()));
    if (length < 0 || static_cast<std::size_t>(length) != out.size())
        return std::nullopt;
    // EVP_DecodeBlock decodes padding as zero bytes: "QQ==" gives 3 bytes, and removing 2 leaves
    // "A".
    out.resize(out.size() - padding);
    return out;
}

std::string CryptographyManager::PassCryptography(std::string_view data) const {
    return CalculateMD5Hash(std::string(data) + settings_.dataSalt);
}

std::string CryptographyManager::CalculateMD5Hash(std::string_view input) {
    const std::string ascii = Ascii(input);
    std::array<unsigned char, 16> digest{};
    unsigned int length = 0;
    if (EVP_Digest(ascii.data(), ascii.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
        AppConfig::LogError("CryptographyManager: MD5 is not available");
        return {};
    }
    return StringComposer(std::string_view(reinterpret_cast<const char*>(digest.data()), length));
}

std::string CryptographyManager::StringComposer(std::string_view hash) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(hash.size() * 2);
    for (const char c : hash) {
        // Without the cast, a byte from 0x80 up could be negative where char is signed and index
        // outside kHex. 0xAF gives "AF".
        const auto b = static_cast<unsigned char>(c);
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 0xF]);
    }
    return out;
}

std::string CryptographyManager::GeneratePassword() {
    // 244 = 4 x 61: bytes from 244 up would favour the first characters, so they are drawn again.
    constexpr unsigned kLimit = 256 - 256 % _passwordDictionary.size();
    std::string password;
    unsigned char pool[32];
    // Draws another 32 bytes if rejections leave the password short.
    while (password.size() < static_cast<std::size_t>(kPasswordLength)) {
        if (RAND_bytes(pool, sizeof pool) != 1) {
            AppConfig::LogError("CryptographyManager: the random source failed; no password was made");
            return {};
        }
        for (const unsigned char b : pool) {
            // Byte 61 maps to index 0, "A", and 243, the largest accepted, to index 60, "9".
            if (b < kLimit && password.size() < static_cast<std::size_t>(kPasswordLength))
                password.push_back(_passwordDictionary[b % _passwordDictionary.size()]);
        }
    }
    OPENSSL_cleanse(pool, sizeof pool);
    return password;
}
