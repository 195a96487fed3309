/*
 * Builds the record of version, commit and date from the build's own values, then lays the JSON
 * resource over them. getInstance() does this once and keeps the result until unload(). The
 * version and date getters fill an empty text on first request and store it, so they change the
 * record.
 */
#include "services/VelkorBuildInfo.h"

#include "services/BuildStamp.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>

#ifndef BUMPBALL_VERSION
#define BUMPBALL_VERSION "0.0.0"
#endif

namespace {

// "0.1.0": release "0.1", build 0.
void fromProjectVersion(VelkorBuildInfo& info) {
    const std::string text = BUMPBALL_VERSION;
    // Splitting at the last dot keeps earlier dots in the release: "1.2.3" gives release "1.2" and
    // build 3. Without a dot the whole text is the release and the build stays 0.
    const auto lastDot = text.rfind('.');
    if (lastDot == std::string::npos) {
        info.release = text;
        return;
    }
    info.release = text.substr(0, lastDot);
    info.build = std::atoi(text.c_str() + lastDot + 1);
}

template <class T>
void take(const nlohmann::json& data, const char* key, T& field) {
    const auto it = data.find(key);
    if (it == data.end() || it->is_null()) {
        return;
    }
    try {
        // The value is converted into a local first, so a failed conversion leaves the field with
        // the build's value.
        T value = it->get<T>();
        if constexpr (std::is_same_v<T, std::string>) {
            if (value.empty()) {
                return; // left to the build
            }
        }
        field = std::move(value);
    } catch (const nlohmann::json::exception&) {
        engine::log::warning(std::string("VelkorBuildInfo: ") + key + " has the wrong type, using the build's value");
    }
}

std::string formatDate(const std::tm& when) {
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &when);
    return text;
}

// The local date in `zone` (a time-zone database name), or nothing if the zone is unknown.
std::optional<std::string> dateInZone(std::time_t now, const char* zone) {
    // The C library does not report an unknown zone but falls back to UTC, so the zone file is
    // checked to let the caller mark such a date.
    if (!std::filesystem::exists(std::filesystem::path("/usr/share/zoneinfo") / zone)) {
        return std::nullopt;
    }
    const char* before = std::getenv("TZ");
    // The text is copied because the setenv below may invalidate the pointer getenv returned.
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    setenv("TZ", zone, 1);
    tzset();
    std::tm local{};
    localtime_r(&now, &local);
    if (saved) {
        setenv("TZ", saved->c_str(), 1);
    } else {
        // An unset TZ must become unset again: an empty TZ would mean UTC, not the system's zone.
        unsetenv("TZ");
    }
    // The zone is process-wide, so without this second tzset later local times, such as those in
    // screenshot names, could still use `zone`.
    tzset();
    return formatDate(local);
}

} // namespace

VelkorBuildInfo VelkorBuildInfo::fromResource(const nlohmann::json& _data) {
    VelkorBuildInfo info;
    fromProjectVersion(info);
    // The member's default "1.0" would otherwise stop getVersion() from composing release and
    // build.
    info.version.clear();
    info.commit = BuildStamp::commit();
    info.dateString = BuildStamp::commitDate();
    if (_data.is_null()) {
        return info;
    }
    if (!_data.is_object()) {
        engine::log::warning("VelkorBuildInfo: the resource holds no record, using the build's values");
        return info;
    }
    take(_data, "build", info.build);
    take(_data, "release", info.release);
    take(_data, "bundleIdentifier", info.bundleIdentifier);
    take(_data, "dateString", info.dateString);
    take(_data, "version", info.version);
    return info;
}

VelkorBuildInfo& VelkorBuildInfo::getInstance() {
    if (!s_instance) {
        const auto data = engine::Resources::loadJson(std::string("resources/") + RESOURCE_PATH + ".json");
        // A resource that fails to load becomes null data, which fromResource() accepts without a
        // warning.
        s_instance = std::make_unique<VelkorBuildInfo>(fromResource(data ? *data : nlohmann::json()));
    }
    return *s_instance;
}

void VelkorBuildInfo::unload() { s_instance.reset(); }

const std::string& VelkorBuildInfo::getVersion() {
    if (version.empty()) {
        updateVersion();
    }
    return version;
}

const std::string& VelkorBuildInfo::getBuildDateString() {
    if (dateString.empty()) {
        dateString = NO_DATE;
    }
    return dateString;
}

// getVersion() keeps a text it has already made, so call this after changing release or build.
void VelkorBuildInfo::updateVersion() { version = release + "." + std::to_string(build); }

void VelkorBuildInfo::setDateStampNow() {
    const std::time_t now = std::time(nullptr);
    if (auto local = dateInZone(now, HOME_TIME_ZONE)) {
        dateString = *local;
        return;
    }
    // The same `now` serves both paths; the "Z" prefix tells a UTC day from a home-zone day, as
    // the two can differ near midnight.
    std::tm utc{};
    gmtime_r(&now, &utc);
    dateString = "Z" + formatDate(utc);
}
