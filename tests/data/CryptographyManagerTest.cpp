/*
 * Checks password encryption, strict Base64, MD5 and salt helpers, and password generation. The
 * manager is a single shared instance whose settings a test can change, so the fixture resets it
 * before and after each test. Log lines of warning level or above are collected, which lets the
 * encryption test count the reports that failed decryptions leave behind.
 */
#include "data/CryptographyManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace {

class CryptographyManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        CryptographyManager::ResetInstance();
        engine::Log::SetEchoToStderr(false);
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            // Lower levels are dropped, so an empty list means no trouble was reported, not that
            // nothing was logged.
            if (level >= engine::LogLevel::Warning)
                problems.emplace_back(text);
        });
    }
    void TearDown() override {
        engine::Log::Reset();
        CryptographyManager::ResetInstance();
    }
    std::vector<std::string> problems;
};

TEST_F(CryptographyManagerTest, PasswordTextsOpenOnlyWithTheirPasswordAndSalt) {
    CryptographyManager& crypto = CryptographyManager::instance();
    const std::string sealed = crypto.EncryptString("the plain text \xE2\x9C\x93", "pw");
    ASSERT_FALSE(sealed.empty());
    // The same text and password must give a different result on each of the two calls, so sealed
    // texts cannot be compared to find equal contents.
    EXPECT_NE(crypto.EncryptString("the plain text \xE2\x9C\x93", "pw"), sealed);
    EXPECT_EQ(crypto.DecryptString(sealed, "pw"), "the plain text \xE2\x9C\x93");
    EXPECT_TRUE(problems.empty());

    EXPECT_EQ(crypto.DecryptString(sealed, "pW"), std::nullopt);
    // Valid Base64, but it holds just three bytes, so this fails after the decoding step.
    EXPECT_EQ(crypto.DecryptString("AAAA", "pw"), std::nullopt);
    // New settings alone make the text unreadable, even with the right password: stored texts
    // depend on both.
    crypto.SetSettings({"other7s", "1abc"});
    EXPECT_EQ(crypto.DecryptString(sealed, "pw"), std::nullopt);
    // The list was empty before the three failed calls, so they account for all three lines.
    EXPECT_EQ(problems.size(), 3u);
}

TEST_F(CryptographyManagerTest, Base64IsStrict) {
    EXPECT_EQ(CryptographyManager::Base64Encode(""), "");
    // The bits 11111011 11111111 split into 62, 63 and 60, the last filled up with two zero bits,
    // which gives "+", "/", "8" and one "=".
    EXPECT_EQ(CryptographyManager::Base64Encode("\xFB\xFF"), "+/8=");
    // The refused texts have a length that is not a multiple of four, too much padding, padding
    // before a data character, the URL-style "-", or a space. Nothing is skipped or repaired.
    const struct {
        const char* text;
        std::optional<std::string> bytes;
    } cases[] = {
        {"", ""},
        {"+/8=", "\xFB\xFF"},
        {"YWJj", "abc"},
        {"YQ==", "a"},
        {"YQ=", std::nullopt},
        {"Y===", std::nullopt},
        {"Y=Q=", std::nullopt},
        {"YW-j", std::nullopt},
        {"YW j", std::nullopt},
        {" YWJj", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CryptographyManager::Base64Decode(c.text), c.bytes) << c.text;
}

// In the non-ASCII case the first character is one UTF-16 unit and the second is a surrogate pair
// of two, hence three question marks.
TEST_F(CryptographyManagerTest, HashesAndSalts) {
    CryptographyManager& crypto = CryptographyManager::instance();
    EXPECT_EQ(CryptographyManager::CalculateMD5Hash(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(CryptographyManager::CalculateMD5Hash("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // Non-ASCII characters hash as "?", one per UTF-16 unit.
    EXPECT_EQ(CryptographyManager::CalculateMD5Hash("\xC3\xA9\xF0\x9F\x80\x84"),
              CryptographyManager::CalculateMD5Hash("???"));
    // The result equals the MD5 text of the input with a fixed suffix appended.
    EXPECT_EQ(crypto.PassCryptography("abc"), CryptographyManager::CalculateMD5Hash("abchazeL4m"));
    EXPECT_EQ(crypto.GetSolt(), "9fen");
    // The length is given explicitly because the first byte is zero and would otherwise end the
    // text at once. Each byte becomes two uppercase hex digits.
    EXPECT_EQ(CryptographyManager::StringComposer(std::string_view("\x00\xAB\x0F", 3)), "00AB0F");
}

TEST_F(CryptographyManagerTest, PasswordsDrawFromTheAlphabet) {
    const std::string_view alphabet = CryptographyManager::_passwordDictionary;
    EXPECT_EQ(alphabet.size(), 61u);
    EXPECT_EQ(std::set<char>(alphabet.begin(), alphabet.end()).size(), 60u); // "j" twice, no "N", no "g"
    std::set<char> seen;
    // With even draws, a given character stays out of all 1,600 with a chance of (60/61)^1600,
    // about 3 in a trillion, so the final count is stable in practice.
    for (int i = 0; i < 200; ++i) {
        const std::string password = CryptographyManager::GeneratePassword();
        ASSERT_EQ(password.size(), 8u);
        for (const char c : password) {
            ASSERT_NE(alphabet.find(c), std::string_view::npos) << c;
            seen.insert(c);
        }
    }
    EXPECT_EQ(seen.size(), 60u); // 1,600 draws reach every character
}

} // namespace
