#include "engine/core/Application.h"
#include "engine/core/RunOptions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::RunOptions;

struct Parsed {
    RunOptions options{"bumpball", "1.2.3"};
    RunOptions::Result result;
    std::string out;
    std::string err;
};

// Takes the arguments by value so that it can put the program name in front, where argv[0]
// belongs; the tests pass just the options.
Parsed parse(std::vector<const char*> args) {
    Parsed p;
    args.insert(args.begin(), "bumpball");
    std::ostringstream out;
    std::ostringstream err;
    p.result = p.options.parse(static_cast<int>(args.size()), args.data(), out, err);
    p.out = out.str();
    p.err = err.str();
    return p;
}

TEST(RunOptionsTest, StandardOptionsAreRead) {
    // Mixes both spellings of a value, as the next argument and after an equals sign.
    Parsed p = parse({"--headless", "--frames", "600", "--data-dir=/tmp/bb", "--seconds", "2.5"});
    ASSERT_EQ(p.result.outcome, RunOptions::Outcome::Run);
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.frames, 600);
    EXPECT_DOUBLE_EQ(*p.options.seconds, 2.5);
    EXPECT_EQ(p.options.dataDir->string(), "/tmp/bb");
    EXPECT_TRUE(p.err.empty());
}

TEST(RunOptionsTest, HelpAndVersionPrintAndExitCleanly) {
    Parsed help = parse({"--help"});
    EXPECT_EQ(help.result.outcome, RunOptions::Outcome::Exit);
    EXPECT_EQ(help.result.exitCode, 0);
    EXPECT_NE(help.out.find("--frames N"), std::string::npos);
    Parsed version = parse({"--version"});
    EXPECT_EQ(version.result.exitCode, 0);
    EXPECT_EQ(version.out, "bumpball 1.2.3\n");
}

TEST(RunOptionsTest, BadUsageExitsWithTwoAndTheUsageOnStderr) {
    // The rows cover unknown, missing, out-of-range and surplus input. "12x" must not pass as 12,
    // and "nan" needs its own row because comparisons such as nan < 0 are false.
    const std::vector<std::vector<const char*>> bad = {
        {"--bogus"}, {"--frames"}, {"--frames", "0"}, {"--frames", "12x"}, {"--seconds", "-1"},
        {"--seconds", "nan"}, {"--headless=yes"}, {"--data-dir", ""}, {"frames"},
    };
    for (const auto& args : bad) {
        Parsed p = parse(args);
        EXPECT_EQ(p.result.outcome, RunOptions::Outcome::Exit) << args[0];
        EXPECT_EQ(p.result.exitCode, 2) << args[0];
        EXPECT_NE(p.err.find("usage: bumpball"), std::string::npos) << args[0];
        // Usage errors leave standard output empty, so a caller reading it gets no stray text.
        EXPECT_TRUE(p.out.empty());
    }
}

TEST(RunOptionsTest, TheGameCanAddItsOwnOptions) {
    RunOptions options;
    bool quick = false;
    std::string seats;
    options.addFlag("--quick-match", "start a match at once", [&] { quick = true; });
    options.addValue("--seats", "N", "human seats", [&](std::string_view v) {
        // Copied into a string, since a string_view does not own its characters.
        seats = std::string(v);
        return !v.empty();
    });
    const char* args[] = {"bumpball", "--quick-match", "--seats", "2"};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(options.parse(4, args, out, err).outcome, RunOptions::Outcome::Run);
    EXPECT_TRUE(quick);
    EXPECT_EQ(seats, "2");
    EXPECT_NE(options.usage().find("--quick-match"), std::string::npos);
}

TEST(ApplicationTest, LinksGoToTheOpenerAsOneArgumentAndOptionLikeLinksAreRefused) {
    std::vector<std::string> opened;
    // The opener is set globally; this one records the link and launches nothing.
    engine::Application::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Spaces and the semicolon must arrive unchanged in one string, not split or interpreted.
    EXPECT_TRUE(engine::Application::openUrl("https://example.org/a b;rm -rf ~"));
    EXPECT_FALSE(engine::Application::openUrl("--help"));
    EXPECT_FALSE(engine::Application::openUrl(""));
    // Needed before the test ends, because the opener refers to the local vector opened.
    engine::Application::setUrlOpener(nullptr);
    // One entry shows that the two refused links did not reach the opener.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a b;rm -rf ~"}));
}

} // namespace
