// A phone's press over a loopback WebSocket until the booted game sees it, headless, with the
// phones' server as --phones starts it and one phone seated:
//   PressToServer - from the send until the game thread's drain of the server's queue has it
//                   (the network part). Goal: p99 under 2 ms.
//   PressToGame   - from the send until the end of the game frame whose input step took the
//                   button in, frames run back to back (network plus at most one frame).
//   FrameUnderAttack - a seat-screen frame while other clients flood the server with bad
//                   sockets, against the same frame in peace (arg 0).
// Each press and each release is one sample; the counters give the median and the 99th
// percentile in microseconds.
#include "bench/Percentile.h"
#include "app/GameBoot.h"
#include "app/InitSceneLoader.h"
#include "engine/net/tests/WsTestClient.h"
#include "input/PhoneLink.h"
#include "input/PhoneSeats.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunOptions.h"
#include "engine/input/InputSystem.h"
#include "engine/net/RemoteButtons.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The booted game with phones on and one phone in seat 0.
class PhoneGame {
public:
    PhoneGame() {
        m_data = std::filesystem::temp_directory_path() / "bumpball-bench-phones";
        std::filesystem::remove_all(m_data);
        std::filesystem::create_directories(m_data);
        engine::app::setPersistentDataPath(m_data);
        engine::log::setEchoToStderr(false);
        engine::Application::setHeadless(true);
        engine::RunOptions options;
        bool realTime = false;
        PhoneLink::addOption(options, realTime);
        const char* argv[] = {"bench", "--phones"};
        std::ostringstream out;
        options.parse(2, argv, out, out);

        engine::Engine::Config config;
        config.assetsRoot = BUMPBALL_ASSETS_DIR;
        config.headless = true;
        m_engine = std::make_unique<engine::Engine>(config);
        m_engine->addSystem(std::make_unique<engine::input::InputSystem>());
        m_engine->addSystem(std::make_unique<engine::audio::AudioSystem>());
        bootGame();
        for (int i = 0; i < 60 * 20 && (InitSceneLoader::isSplashShown() || !PhoneLink::running()); ++i) {
            m_engine->runFrame();
        }
        const std::string url = PhoneLink::joinUrl();
        std::smatch link;
        if (!std::regex_search(url, link, std::regex(R"(:([0-9]+)/\?t=([0-9a-f]+))"))) {
            return;
        }
        m_port = std::stoi(link[1]);
        m_token = link[2];
        if (phone.open(m_port, "/ws?t=" + m_token) != 101) {
            return;
        }
        phone.text("hbench");
        for (int i = 0; i < 100000 && !PhoneSeats::hasPhone(0); ++i) {
            m_engine->runFrame();
        }
        m_ready = PhoneSeats::hasPhone(0);
    }
    ~PhoneGame() {
        phone.disconnect();
        m_engine.reset();
        std::filesystem::remove_all(m_data);
        engine::log::setEchoToStderr(true);
    }
    bool ready() const { return m_ready; }
    int port() const { return m_port; }
    const std::string& token() const { return m_token; }
    engine::Engine& eng() { return *m_engine; }

    nettest::WsTestClient phone;

private:
    std::filesystem::path m_data;
    std::unique_ptr<engine::Engine> m_engine;
    int m_port = 0;
    std::string m_token;
    bool m_ready = false;
};

// A phone may send about 30 messages a second; presses come a little slower than that.
constexpr auto PRESS_GAP = std::chrono::milliseconds(36);

void report(benchmark::State& state, const std::vector<double>& samples) {
    state.counters["median_us"] = percentile(samples, 0.5) * 1e6;
    state.counters["p99_us"] = percentile(samples, 0.99) * 1e6;
    state.counters["max_us"] = percentile(samples, 1.0) * 1e6;
}

// Presses and releases in turn; `_wait` runs until the game has the button as sent.
template <class Wait>
void timePresses(benchmark::State& state, PhoneGame& game, Wait _wait) {
    std::vector<double> samples;
    bool down = false;
    for (auto _ : state) {
        std::this_thread::sleep_for(PRESS_GAP);
        down = !down;
        const auto start = Clock::now();
        game.phone.text(down ? "d" : "u");
        _wait(down);
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        samples.push_back(took);
        state.SetIterationTime(took);
    }
    report(state, samples);
}

void PressToServer(benchmark::State& state) {
    PhoneGame game;
    if (!game.ready()) {
        state.SkipWithError("no phone in seat 0");
        return;
    }
    auto* buttons = engine::net::RemoteButtons::current();
    timePresses(state, game, [&](bool _down) {
        while (buttons->held(PhoneSeats::connectionOf(0)) != _down) {
            buttons->pump();
        }
    });
}

void PressToGame(benchmark::State& state) {
    PhoneGame game;
    if (!game.ready()) {
        state.SkipWithError("no phone in seat 0");
        return;
    }
    timePresses(state, game, [&](bool _down) {
        do {
            game.eng().runFrame();
        } while (PhoneSeats::isPhoneHeld(0) != _down);
    });
}

void FrameUnderAttack(benchmark::State& state) {
    PhoneGame game;
    if (!game.ready()) {
        state.SkipWithError("no phone in seat 0");
        return;
    }
    std::atomic<bool> stop{false};
    std::thread attacker;
    if (state.range(0) != 0) {
        attacker = std::thread([&] {
            const int port = game.port();
            const std::string good = "/ws?t=" + game.token();
            int round = 0;
            while (!stop) {
                nettest::WsTestClient c;
                switch (round++ % 4) {
                case 0: c.open(port, "/ws?t=wrong"); break;
                case 1:
                    if (c.open(port, good) == 101) {
                        c.text("hflood");
                        for (int i = 0; i < 200; ++i) {
                            c.text("d");
                        }
                    }
                    break;
                case 2:
                    if (c.open(port, good) == 101) {
                        c.frame(0x1, "dddd", true, std::uint64_t{1} << 40);
                    }
                    break;
                default: c.get(port, "/../../etc/passwd"); break;
                }
            }
        });
    }
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        game.eng().runFrame();
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        samples.push_back(took);
        state.SetIterationTime(took);
    }
    stop = true;
    if (attacker.joinable()) {
        attacker.join();
    }
    report(state, samples);
    state.counters["seat0_kept"] = PhoneSeats::hasPhone(0) ? 1 : 0;
}

} // namespace

BENCHMARK(PressToServer)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(PressToGame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(FrameUnderAttack)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

BENCHMARK_MAIN();
