/*
 * Checks which links the opener accepts, and that accepted ones are noted in a list while no
 * browser starts. The mode and the list are static, so the fixture resets them before and after
 * each test.
 */
#include "engine/app/UrlOpener.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::UrlOpener;

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UrlOpener::Reset();
        engine::Log::Reset();
        engine::Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        UrlOpener::Reset();
        engine::Log::Reset();
    }
};

TEST_F(UrlOpenerTest, RefusesAnythingButPlainWebLinks) {
    // Other schemes, an option-like word, missing hosts, blanks and control characters, and a link
    // without a scheme.
    const std::vector<std::string> refused = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com/",
        "mailto:someone@example.com",
        "--help",
        "http://",
        "https:///path",
        "https://example.com/a b",
        "https://example.com/\n--new-window",
        "https://example.com/\t",
        "https://example.com/\x7f",
        "example.com",
    };
    for (const std::string& url : refused) {
        EXPECT_FALSE(UrlOpener::IsAllowed(url)) << url;
        // Open has to refuse by itself, without the caller asking IsAllowed first.
        EXPECT_FALSE(UrlOpener::Open(url)) << url;
    }
    EXPECT_TRUE(UrlOpener::recorded().empty());
}

TEST_F(UrlOpenerTest, RecordsAcceptedLinksInsteadOfOpeningThemWhenHeadless) {
    EXPECT_EQ(UrlOpener::mode(), UrlOpener::Mode::Record) << "tests never start a browser";
    EXPECT_TRUE(UrlOpener::Open("https://example.com/app?id=7&x=%20"));
    // The scheme matches in either case, and the text is recorded unchanged.
    EXPECT_TRUE(UrlOpener::Open("HTTP://Example.com"));
    EXPECT_EQ(UrlOpener::recorded(),
              (std::vector<std::string>{"https://example.com/app?id=7&x=%20", "HTTP://Example.com"}));
}

} // namespace
