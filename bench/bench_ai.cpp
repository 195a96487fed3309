// The game's own figures, measured the way the game runs headless:
//   frame   - one rendered frame of a four-AI match (updates, routines, physics steps, contacts;
//             nothing drawn): median and 99th percentile of CPU time over many frames.
//             Goal: median under 60 us.
//   speed   - simulated seconds per wall second of four-AI matches to 5 goals, from
//             `bumpball --simulate --matches 20`: per match alone, and for the whole run with
//             start-up (the summary's own figure), also per CPU second, which a busy machine
//             disturbs less. Goal: at least 1500x with start-up.
//   start-up - the same binary booted headless to its pre-game screen and stopped (CPU time).
//             Goal: under 0.05 s.
//   memory  - peak resident memory of that same run. Goal: under 50 MB.
#include "bench/Percentile.h"
#include "scripted/MatchSimulator.h"
#include "app/GameBoot.h"
#include "match/GameController.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifndef BUMPBALL_BINARY
#define BUMPBALL_BINARY "bumpball"
#endif

namespace {

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void frameFigures() {
    constexpr int WARM_UP_FRAMES = 600;
    constexpr int MEASURED_FRAMES = 60 * 600; // ten simulated minutes of play, pauses included
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "bumpball-bench-ai";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::app::setPersistentDataPath(data);
    engine::log::setEchoToStderr(false);
    engine::Application::setHeadless(true);

    engine::Engine::Config config;
    config.assetsRoot = BUMPBALL_ASSETS_DIR;
    config.headless = true;
    std::vector<double> frames;
    int inPlay = 0;
    {
        engine::Engine eng(config);
        eng.addSystem(std::make_unique<engine::input::InputSystem>());
        eng.addSystem(std::make_unique<engine::audio::AudioSystem>());
        bootGame();
        SimulationOptions options;
        options.goalLimit = 100; // one long match
        options.maxMatchSeconds = 1.0e6;
        std::ostringstream out;
        MatchSimulator::arm(options, out);
        for (int i = 0; i < 60 * 60 && !GameController::ingameRunning(); ++i) {
            eng.runFrame();
        }
        if (!GameController::ingameRunning()) {
            std::printf("frame: the match never started\n");
            return;
        }
        for (int i = 0; i < WARM_UP_FRAMES; ++i) {
            eng.runFrame();
        }
        frames.reserve(MEASURED_FRAMES);
        for (int i = 0; i < MEASURED_FRAMES && GameController::ingameRunning(); ++i) {
            const double start = threadCpuSeconds();
            eng.runFrame();
            frames.push_back(threadCpuSeconds() - start);
            ++inPlay;
        }
    }
    std::filesystem::remove_all(data);
    engine::log::setEchoToStderr(true);
    double sum = 0.0;
    for (double f : frames) {
        sum += f;
    }
    std::printf("frame (four-AI match, headless, %d frames): median %.1f us, p99 %.1f us, mean %.1f us, max %.1f us "
                "(goal: median < 60 us)\n",
                inPlay, percentile(frames, 0.5) * 1e6, percentile(frames, 0.99) * 1e6,
                frames.empty() ? 0.0 : sum / static_cast<double>(frames.size()) * 1e6,
                percentile(frames, 1.0) * 1e6);
}

// Runs the game's simulator as a child process; its lines and its peak memory.
struct ChildRun {
    std::vector<std::string> lines;
    long peakKilobytes = 0;
    double cpuSeconds = 0.0; // user + system
    int status = -1;
};

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

ChildRun runSimulator(const std::vector<std::string>& args) {
    ChildRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return run;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        if (std::FILE* devNull = std::fopen("/dev/null", "w")) {
            dup2(fileno(devNull), STDERR_FILENO);
        }
        std::vector<char*> argv;
        std::string binary = BUMPBALL_BINARY;
        argv.push_back(binary.data());
        std::vector<std::string> copies = args;
        for (std::string& a : copies) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    rusage usage{};
    if (pid > 0 && wait4(pid, &run.status, 0, &usage) == pid) {
        run.peakKilobytes = usage.ru_maxrss;
        run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        run.lines.push_back(line);
    }
    return run;
}

void simulatorFigures() {
    constexpr int MATCHES = 20;
    const ChildRun run = runSimulator({"--simulate", "--matches", std::to_string(MATCHES), "--seed", "1"});
    if (run.lines.empty() || !WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
        std::printf("speed: %s --simulate did not run (status %d)\n", BUMPBALL_BINARY, run.status);
        return;
    }
    std::vector<double> speeds;
    double simulated = 0.0;
    double wall = 0.0;
    int finished = 0;
    double summarySpeed = 0.0;
    double runSimulated = 0.0;
    for (const std::string& line : run.lines) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) {
            continue;
        }
        if (j.contains("summary")) {
            summarySpeed = j.value("speed", 0.0);
            runSimulated = j.value("run_simulated_s", 0.0);
            continue;
        }
        const double s = j.value("simulated_s", 0.0);
        const double w = j.value("wall_s", 0.0);
        simulated += s;
        wall += w;
        finished += j.value("finished", false) ? 1 : 0;
        if (w > 0.0) {
            speeds.push_back(s / w);
        }
    }
    std::printf("speed (four-AI matches to 5 goals, %zu matches, %d finished): %.0fx real time over all matches, "
                "per match median %.0fx, slowest %.0fx (goal: >= 1000x)\n",
                speeds.size(), finished, wall > 0.0 ? simulated / wall : 0.0, percentile(speeds, 0.5),
                percentile(speeds, 0.0));
    std::printf("speed with start-up (the summary line): %.0fx real time, %.0fx per CPU second (goal: >= 1500x)\n",
                summarySpeed, run.cpuSeconds > 0.0 ? runSimulated / run.cpuSeconds : 0.0);
    std::printf("memory (bumpball --simulate --matches %d): peak resident %.1f MB (goal: < 50 MB)\n", MATCHES,
                static_cast<double>(run.peakKilobytes) / 1024.0);
}

// Boot to the pre-game screen (past the splash) and stop: what every headless run pays first.
void startUpFigures() {
    constexpr int RUNS = 5;
    std::vector<double> cpu;
    long peak = 0;
    for (int i = 0; i < RUNS; ++i) {
        const ChildRun run = runSimulator({"--headless", "--frames", "240"});
        if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
            std::printf("start-up: %s --headless did not run (status %d)\n", BUMPBALL_BINARY, run.status);
            return;
        }
        cpu.push_back(run.cpuSeconds);
        peak = std::max(peak, run.peakKilobytes);
    }
    std::printf("start-up (headless, 240 frames to the pre-game screen, %d runs): median %.3f CPU s, peak resident "
                "%.1f MB (goal: < 0.05 s)\n",
                RUNS, percentile(cpu, 0.5), static_cast<double>(peak) / 1024.0);
}

} // namespace

int main() {
    frameFigures();
    startUpFigures();
    simulatorFigures();
    return 0;
}
