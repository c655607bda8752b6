// The desktop host's privacy-page opener: the address reaches the opener as one argument,
// untouched by any shell, and a missing opener or address is only logged.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "DesktopHost.h"
#include "Harness.h"
#include "UrlOpener.h"

namespace fs = std::filesystem;

namespace {

class UrlOpener : public ::testing::Test {
protected:
    UrlOpener() {
        dir = fs::temp_directory_path() / ("lumisette-url-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        opener = dir / "opener";
        // Writes its argument count and each argument on a line of its own.
        std::ofstream(opener)
            << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \""
            << (dir / "args.tmp").string() << "\" && mv \"" << (dir / "args.tmp").string()
            << "\" \"" << (dir / "args").string() << "\"\n";
        fs::permissions(opener, fs::perms::owner_all);
    }
    ~UrlOpener() override { fs::remove_all(dir); }

    /// What the opener received, once it has written it (it runs on its own).
    std::string received() {
        for (int i = 0; i < 500 && !fs::exists(dir / "args"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(dir / "args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir, opener;
};

TEST_F(UrlOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
    const std::string url =
        "https://example.org/privacy?a=1&b=2;touch " + (dir / "pwned").string() + " $(id) `id` |x";
    ASSERT_TRUE(lumisette::openUrl(url, opener.string()));
    EXPECT_EQ(received(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(UrlOpener, AMissingOpenerOrAnEmptyAddressIsLoggedAndOpensNothing) {
    lumisette::test::Harness h;  // captures the log
    EXPECT_FALSE(lumisette::openUrl("https://example.org", (dir / "no-such-opener").string()));
    EXPECT_FALSE(lumisette::openUrl("", opener.string()));
    EXPECT_TRUE(h.logged("openUrl"));
    EXPECT_FALSE(fs::exists(dir / "args"));
}

TEST(DesktopHostPrivacy, HasADefaultAddressThatCanBeReplaced) {
    lumisette::DesktopHost host({});
    EXPECT_EQ(host.privacyPolicyUrl(), lumisette::kDefaultPrivacyPolicyUrl);
    host.setPrivacyPolicyUrl("https://example.org/p");
    EXPECT_EQ(host.privacyPolicyUrl(), "https://example.org/p");
}

}  // namespace
