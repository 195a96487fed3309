#pragma once
// Store pictures: F12 (or shot1) saves the frame at three times the screen size as
// "Source-<aspect>-<W>x<H>-<date>-<time>[-n].png" into the screenshots folder beside the data
// folder, so clearing the data folder keeps them. Two shots in one second get different names.
#include "engine/core/Component.h"

#include <chrono>
#include <filesystem>
#include <string>

class VelkorScreenshot : public engine::Component {
public:
    static constexpr int SUPER_SIZE = 3;
    static constexpr const char* OBJECT_NAME = "VelkorScreenshot";

    // Start-up: one object "VelkorScreenshot" that lives for the whole run.
    static void initialize();
    // "<data folder>-screenshots", for example ~/.local/share/bumpball-screenshots.
    static std::filesystem::path screenshotsFolder();
    // width / height with up to four decimals and no trailing zeros ("1.7778", "1.5", "2").
    static std::string aspectText(int _width, int _height);
    // A name no earlier shot of this run and no file in `_folder` has.
    static std::string nextFileName(const std::filesystem::path& _folder, int _width, int _height,
                                    std::chrono::system_clock::time_point _now);
    static void resetForNewRun();

    // Queues the shot; the file is written once the frame is drawn. False when there is no
    // picture (headless) or the folder cannot be made.
    bool shot1();
    void stopTime();
    void slowTime();
    void normalTime();

    void update() override;

private:
    static inline std::string s_lastStamp;
    static inline int s_shotsInStamp = 0;
};
