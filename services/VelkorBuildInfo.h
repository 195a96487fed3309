#pragma once
// What build this is: the number the menus show, the store identifier and the build date. Read
// from the resource "VelkorBuildInfo"; whatever it leaves out comes from the build itself (the
// project version as release.build, the commit and its date).
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

class VelkorBuildInfo {
public:
    static constexpr const char* RESOURCE_PATH = "VelkorBuildInfo";
    static constexpr const char* NO_DATE = "20xx-xx-xx";
    // The home of the build, for build dates.
    static constexpr const char* HOME_TIME_ZONE = "Europe/Berlin";

    int build = 0;
    std::string release;
    std::string bundleIdentifier;
    std::string dateString;
    std::string version = "1.0";
    std::string commit;

    // Loaded on first use, and again after unload().
    static VelkorBuildInfo& getInstance();
    static void unload();
    // The build's own values with the resource's on top; null data (no resource) keeps the build's.
    static VelkorBuildInfo fromResource(const nlohmann::json& _data);

    const std::string& getBundleIdentifier() const { return bundleIdentifier; }
    int getBuild() const { return build; }
    const std::string& getRelease() const { return release; }
    const std::string& getCommit() const { return commit; }
    // `version`, or release.build when it is empty (and from then on).
    const std::string& getVersion();
    // `dateString`, or "20xx-xx-xx" when it is empty (and from then on).
    const std::string& getBuildDateString();
    void updateVersion();
    // Today in the home time zone as yyyy-MM-dd, or "Z" and the UTC date when the zone is unknown.
    void setDateStampNow();

private:
    static inline std::unique_ptr<VelkorBuildInfo> s_instance;
};
