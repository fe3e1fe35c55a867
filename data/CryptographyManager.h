#pragma once
// The cipher of the encrypted local file store, its file-name encoding, and small hashing and password helpers.
//
// Sealed text: Base64 (standard alphabet, padded, no line breaks) of
//     version byte 1 | random 16-byte IV | AES-256-CBC (PKCS#7) cipher text | HMAC-SHA-256 over all three
// The MAC is checked in constant time before anything is decrypted, so a changed, cut or foreign text is refused
// as a whole. Keys come from PBKDF2-HMAC-SHA-256 of a secret (the device id for the store, a password for
// EncryptString) with the data salt and kIterations rounds: 64 bytes, the first 32 the AES key, the last 32 the HMAC
// key. Keys stay in memory only.
//
// This keeps a file from being read or changed casually on another machine; it is obfuscation, not secrecy, since
// the device id sits readable in the data folder next to the files.
//
// The salts are settings (defaults below) rather than secrets. Nothing here throws: failures answer an empty text
// or nullopt and are logged.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/storage/JsonUtility.h"
#include "foundation/SingletonBase.h"

class CryptographyManager : public SingletonBase<CryptographyManager> {
public:
    // PBKDF2 rounds: enough to make guessing a short password slow, cheap enough to derive once at first use.
    static constexpr int kIterations = 100000;
    static constexpr std::uint8_t kFormatVersion = 1;
    static constexpr std::size_t kIvLength = 16;
    static constexpr std::size_t kMacLength = 32;
    // The alphabet of GeneratePassword: A-Z without N, a-z with a second j in place of g, 0-9 (61 characters).
    static constexpr std::string_view _passwordDictionary =
        "ABCDEFGHIJKLMOPQRSTUVWXYZabcdefjhijklmnopqrstuvwxyz0123456789";
    static constexpr int kPasswordLength = 8;

    struct Settings {
        std::string dataSalt = "hazeL4m"; // 7 characters: letters and one digit
        std::string passwSalt = "9fen";   // 4 characters: one digit and three letters
        static constexpr auto Fields() {
            return std::make_tuple(engine::JsonMember("dataSalt", &Settings::dataSalt),
                                   engine::JsonMember("passwSalt", &Settings::passwSalt));
        }
    };

    struct Keys {
        std::array<std::uint8_t, 32> cipher{};
        std::array<std::uint8_t, 32> mac{};
        ~Keys();
    };

    static CryptographyManager& instance() { return Instance(); }

    const Settings& GetSettings() const { return settings_; }
    void SetSettings(Settings settings) { settings_ = std::move(settings); }

    // PBKDF2 of the secret with the data salt; nullopt (logged) when the library fails.
    std::optional<Keys> DeriveKeys(std::string_view secret) const;
    // The sealed text of the plain text; empty (logged) when no random IV can be drawn or the cipher fails.
    static std::string Seal(const Keys& keys, std::string_view plainText);
    // The plain text, or nullopt when the text is not Base64, has another version, is cut short or fails its MAC.
    static std::optional<std::string> Unseal(const Keys& keys, std::string_view sealedText);

    // Seal and Unseal with keys derived from the password. EncryptString answers "" and DecryptString nullopt on
    // failure, each with a log line.
    std::string EncryptString(std::string_view plainText, std::string_view password) const;
    std::optional<std::string> DecryptString(std::string_view cipherText, std::string_view password) const;

    // Base64 of the UTF-8 bytes with every "/" replaced by "-": a file name that names no folder.
    static std::string ToBase64(std::string_view text);
    static std::string Base64Encode(std::string_view bytes);
    // Strict: length a multiple of 4, the standard alphabet, padding only at the end.
    static std::optional<std::string> Base64Decode(std::string_view text);

    // MD5 of the ASCII form of data + data salt, as 32 upper-case hex digits.
    std::string PassCryptography(std::string_view data) const;
    // MD5 of the ASCII form of the input (each non-ASCII UTF-16 unit as "?"), as upper-case hex.
    static std::string CalculateMD5Hash(std::string_view input);
    static std::string StringComposer(std::string_view hash);
    const std::string& GetSolt() const { return settings_.passwSalt; }

    // kPasswordLength characters drawn uniformly from the alphabet (RAND_bytes with rejection sampling); empty
    // (logged) when the random source fails.
    static std::string GeneratePassword();

private:
    Settings settings_;
};
