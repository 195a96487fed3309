/*
 * Takes enlarged screenshots on a key press or a call, and offers three time scale settings for
 * posing a scene. A single persistent object polls the key in update() and calls shot1(), which
 * checks the screen size, prepares the folder, picks a free name and queues the capture. The last
 * time stamp and its counter are static and shared by all shots of a run.
 */
#include "services/VelkorScreenshot.h"

#include "app/StartupPlaceholders.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCodes.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <system_error>

BB_REGISTER_COMPONENT(VelkorScreenshot)

void VelkorScreenshot::initialize() {
    // A repeated call finds the existing object and adds no second one, which would take two shots
    // per key press.
    if (engine::findObject(OBJECT_NAME) != nullptr) {
        return;
    }
    engine::GameObject* object = engine::createObject(OBJECT_NAME);
    object->addComponent<VelkorScreenshot>();
    object->markDontDestroyOnLoad();
}

std::filesystem::path VelkorScreenshot::screenshotsFolder() {
    std::filesystem::path data = engine::app::persistentDataPath().lexically_normal();
    if (data.filename().empty()) {
        data = data.parent_path(); // "dir/" names the folder "dir"
    }
    // The folder is a sibling of the data folder: "/x/bumpball/" first loses its slash, then gives
    // "/x/bumpball-screenshots".
    return data.parent_path() / (data.filename().string() + "-screenshots");
}

std::string VelkorScreenshot::aspectText(int _width, int _height) {
    // The height must not be zero; shot1() rejects such sizes before it asks for a name.
    const double aspect = static_cast<double>(_width) / static_cast<double>(_height);
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", aspect);
    std::string out = text;
    // The loop stops at the decimal point, so zeros of the whole part survive: "10.0000" becomes
    // "10." and then "10".
    while (!out.empty() && out.back() == '0') {
        out.pop_back();
    }
    if (!out.empty() && out.back() == '.') {
        out.pop_back();
    }
    return out;
}

std::string VelkorScreenshot::nextFileName(const std::filesystem::path& _folder, int _width, int _height,
                                           std::chrono::system_clock::time_point _now) {
    const std::time_t now = std::chrono::system_clock::to_time_t(_now);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    if (s_lastStamp != stamp) {
        s_lastStamp = stamp;
        s_shotsInStamp = 0;
    }
    // For a 1280x720 screen the base is "Source-1.7778-3840x2160-" plus the stamp.
    const std::string base = "Source-" + aspectText(_width, _height) + "-" + std::to_string(SUPER_SIZE * _width) + "x" +
                             std::to_string(SUPER_SIZE * _height) + "-" + stamp;
    for (;;) {
        // The counter separates shots whose files are still queued and not on disk yet; the exists
        // check covers files from earlier runs. The first name has no number, the second ends in
        // "-2".
        ++s_shotsInStamp;
        const std::string name = base + (s_shotsInStamp > 1 ? "-" + std::to_string(s_shotsInStamp) : "") + ".png";
        std::error_code ec;
        // If the check itself fails, exists() returns false and the name is used.
        if (!std::filesystem::exists(_folder / name, ec)) {
            return name;
        }
    }
}

void VelkorScreenshot::resetForNewRun() {
    // No real stamp equals the empty text, so the next shot starts counting at 1 again.
    s_lastStamp.clear();
    s_shotsInStamp = 0;
}

bool VelkorScreenshot::shot1() {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (width <= 0 || height <= 0) {
        engine::log::warning("screenshot not taken: the screen has no size");
        return false;
    }
    const std::filesystem::path folder = screenshotsFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder that already exists is not an error here.
    if (ec) {
        engine::log::error("screenshot not taken: cannot make " + folder.string() + ": " + ec.message());
        return false;
    }
    const std::filesystem::path file = folder / nextFileName(folder, width, height, std::chrono::system_clock::now());
    if (!engine::ScreenCapture::captureScreenshot(file.string(), SUPER_SIZE)) {
        return false;
    }
    engine::log::info("screenshot: " + file.string());
    return true;
}

// These three set the engine's time scale, which stays until something sets it again.
void VelkorScreenshot::stopTime() { engine::Time::setTimeScale(0.0f); }
void VelkorScreenshot::slowTime() { engine::Time::setTimeScale(0.1f); }
void VelkorScreenshot::normalTime() { engine::Time::setTimeScale(1.0f); }

void VelkorScreenshot::update() {
    if (engine::input::Input::getKeyDown(engine::input::Key::F12)) {
        shot1();
    }
}

// Only the function's address is handed over here, because initialize() creates engine objects and
// this runs during static initialisation.
const startup::Provided screenshotsAtStartUp{startup::Step::screenshotService, &VelkorScreenshot::initialize};
