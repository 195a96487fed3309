/*
 * Checks how the build info record fills its gaps: from release and build, from the shipped
 * resource, from resource data with bad values, and from the clock. Expected build values are
 * taken from the build itself, so a new version number needs no edit here.
 */
#include "ServicesFixture.h"
#include "services/BuildStamp.h"
#include "services/VelkorBuildInfo.h"

#include <nlohmann/json.hpp>

#include <regex>

namespace {

class BuildInfoTest : public ServicesFixture {};

TEST_F(BuildInfoTest, EmptyVersionAndDateAreMadeFromReleaseAndBuild) {
    VelkorBuildInfo info;
    // The default "1.0" has to go first, or getVersion() would return it unchanged.
    info.version.clear();
    info.release = "2.1";
    info.build = 37;
    info.dateString.clear();
    EXPECT_EQ("VER " + info.getVersion() + " BUILD " + info.getBuildDateString(), "VER 2.1.37 BUILD 20xx-xx-xx");
    EXPECT_EQ(info.version, "2.1.37");
    info.build = 38;
    EXPECT_EQ(info.getVersion(), "2.1.37"); // kept until updateVersion()
    info.updateVersion();
    EXPECT_EQ(info.getVersion(), "2.1.38");
}

TEST_F(BuildInfoTest, TheShippedResourceLeavesVersionCommitAndDateToTheBuild) {
    VelkorBuildInfo& info = VelkorBuildInfo::getInstance();
    EXPECT_EQ(info.getBundleIdentifier(), "net.bumpball.Bumpball");
    // This holds only while splitting and rejoining restores the text: "0.1.0" does, but a last
    // part such as "05" would come back as "5".
    EXPECT_EQ(info.getVersion(), BUMPBALL_VERSION);
    EXPECT_EQ(info.getCommit(), BuildStamp::commit());
    EXPECT_FALSE(info.getCommit().empty());
    // The same address shows that the second call did not load a new record.
    EXPECT_EQ(&VelkorBuildInfo::getInstance(), &info);
}

TEST_F(BuildInfoTest, ResourceValuesWinAndWrongTypesKeepTheBuildsValue) {
    engine::log::LogCapture log;
    const auto info = VelkorBuildInfo::fromResource(
        nlohmann::json{{"release", "3.0"}, {"build", "many"}, {"dateString", "2030-01-02"}, {"version", ""}});
    EXPECT_EQ(info.release, "3.0");
    EXPECT_EQ(info.dateString, "2030-01-02");
    EXPECT_TRUE(log.contains("build has the wrong type"));
    // getVersion() may store its result, so it needs a copy that is not const. The empty version
    // in the data counts as left out, which gives "3.0." and the build's own number.
    VelkorBuildInfo copy = info;
    EXPECT_EQ(copy.getVersion(), "3.0." + std::to_string(VelkorBuildInfo::fromResource(nullptr).build));

    const auto damaged = VelkorBuildInfo::fromResource(nlohmann::json::array({1, 2}));
    EXPECT_TRUE(log.contains("holds no record"));
    EXPECT_EQ(damaged.release, VelkorBuildInfo::fromResource(nullptr).release);
}

TEST_F(BuildInfoTest, TheDateStampIsADayInTheHomeZoneOrAUtcDayMarkedZ) {
    VelkorBuildInfo info;
    info.setDateStampNow();
    // Both forms are accepted because the zone data may be absent on the machine that runs the
    // test.
    EXPECT_TRUE(std::regex_match(info.dateString, std::regex("Z?[0-9]{4}-[0-9]{2}-[0-9]{2}"))) << info.dateString;
}

} // namespace
