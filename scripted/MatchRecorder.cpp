/*
 * Turns each match into a log of what was fed into it, passing every input on unchanged. The
 * game's start, goal and end events drive it: in between it listens to the seat buttons, the
 * commands and the UI calls, adds an entry per frame, and writes the file at the match's end. All
 * of this shares m_log and m_startFrame, from which frames are counted. A run armed before its
 * first frame, with no quick match, simulator or replay, is logged from that frame on; otherwise a
 * log begins when a match does.
 */
#include "scripted/MatchRecorder.h"

#include "scripted/MatchReplay.h"
#include "scripted/MatchSimulator.h"
#include "scripted/QuickMatch.h"
#include "scripted/SeatPlan.h"
#include "app/GameInitialization.h"
#include "ai/CharacterAIOmbrix.h"
#include "match/GameController.h"
#include "match/GoalTracker.h"
#include "match/Player.h"
#include "match/Team.h"
#include "match/Teams.h"
#include "match/VictoryCondition.h"
#include "menus/PlayerSelectScript.h"
#include "menus/OptionToggle.h"
#include "menus/SeatScreenInput.h"
#include "menus/ToggleAI.h"
#include "services/BuildStamp.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RunOptions.h"
#include "engine/core/Time.h"
#include "engine/ui/UiMethods.h"
#include "uikit/VelkorButton.h"

#include <fstream>
#include <iostream>
#include <system_error>

#ifndef BUMPBALL_VERSION
#define BUMPBALL_VERSION "0.0.0"
#endif

BB_REGISTER_COMPONENT(MatchRecorder)

static_assert(static_cast<int>(SeatKind::idle) + 1 == MatchLog::SEAT_KIND_COUNT);

namespace {

// Who sits where as the match starts: what the simulator was asked for, else who joined.
std::array<std::uint8_t, 4> seatsNow(const SimulationOptions* _simulated) {
    std::array<std::uint8_t, 4> seats{};
    if (const SimulationOptions* simulated = _simulated) {
        for (std::size_t i = 0; i < seats.size(); ++i) {
            seats[i] = static_cast<std::uint8_t>(simulated->seats[i]);
        }
        return seats;
    }
    for (TeamID id : {TeamID::red, TeamID::blue}) {
        const Team* team = Teams::get(id);
        for (const Player* p : team ? team->players() : std::vector<Player*>{}) {
            if (!p || p->playerIndex() < 0 || p->playerIndex() >= MatchLog::SEAT_COUNT) {
                continue;
            }
            SeatKind kind = SeatKind::human;
            if (p->aiControlled()) {
                kind = dynamic_cast<const CharacterAIOmbrix*>(p->characterAI.get()) ? SeatKind::ai2 : SeatKind::ai;
            }
            seats[static_cast<std::size_t>(p->playerIndex())] = static_cast<std::uint8_t>(kind);
        }
    }
    return seats;
}

bool writeLog(const std::filesystem::path& _file, const std::vector<std::uint8_t>& _bytes) {
    std::ofstream out(_file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(_bytes.data()), static_cast<std::streamsize>(_bytes.size()));
    // Closing flushes, so a full disk shows in the stream's state before it is tested; a failed
    // open shows there too.
    out.close();
    return static_cast<bool>(out);
}

} // namespace

void MatchRecorder::addOption(engine::RunOptions& _options) {
    _options.addValue("--record", "FILE",
                      "write each match as a match log: FILE for the first, then FILE.2, FILE.3, ... (see --replay)",
                      [](std::string_view _value) {
                          if (_value.empty()) {
                              std::cerr << "bumpball: --record: the file name is empty\n";
                              return false;
                          }
                          s_requested = std::filesystem::path(_value);
                          return true;
                      });
}

// Returns 0 to go on, also when no recording was asked for, and 2 for an unusable path. One folder
// check is enough, since later matches' files go beside the first.
int MatchRecorder::prepare(std::ostream& err) {
    if (!s_requested) {
        return 0;
    }
    std::error_code ec;
    const std::filesystem::path& file = *s_requested;
    // A bare name like match.log has an empty parent path, which is_directory would not accept, so
    // the current folder stands in.
    const std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    if (!std::filesystem::is_directory(folder, ec)) {
        err << "bumpball: bad value for --record: " << folder.string() << " is not a folder\n";
        return 2;
    }
    if (std::filesystem::is_directory(file, ec)) {
        err << "bumpball: bad value for --record: " << file.string() << " is a folder\n";
        return 2;
    }
    return 0;
}

MatchRecorder* MatchRecorder::armIfRequested() { return s_requested ? arm(*s_requested) : nullptr; }

MatchRecorder* MatchRecorder::arm(const std::filesystem::path& _file) {
    engine::GameObject* object = engine::createObject("MatchRecorder");
    if (!object) {
        return nullptr;
    }
    object->markDontDestroyOnLoad();
    s_exitCode = 0;
    auto* recorder = object->addComponent<MatchRecorder>();
    recorder->file = _file;
    recorder->m_runRandomState = engine::Random::state().s;
    const bool atBoot = engine::Time::frameCount() == 0;
    recorder->m_keepPrelude = engine::findObjectOfType<QuickMatch>() != nullptr && atBoot;
    const bool driven = MatchSimulator::requested() || engine::findObjectOfType<MatchSimulator>() != nullptr ||
                        MatchReplay::requested();
    // Without a quick match or a driver the joining on the seat screen has to be in the log too,
    // so recording starts before the first frame.
    if (atBoot && !recorder->m_keepPrelude && !driven) {
        recorder->startFromBoot();
    }
    return recorder;
}

std::filesystem::path MatchRecorder::fileForMatch(const std::filesystem::path& _file, int _match) {
    if (_match <= 1) {
        return _file;
    }
    std::filesystem::path numbered = _file;
    // += appends to the name itself, without a separator: match 3 of cup.log becomes cup.log.3.
    numbered += "." + std::to_string(_match);
    return numbered;
}

std::optional<int> MatchRecorder::goalReplayAsked(std::string_view _method) {
    if (_method == "UI_playReplay") {
        return 0;
    }
    if (_method == "UI_playReplayFromPause") {
        return 1;
    }
    return std::nullopt;
}

namespace {

constexpr std::string_view SEAT_PRESS = "Ui_Onclick";
constexpr std::string_view PLAY_PRESS = "UI_simpleSignal";
constexpr std::string_view SWITCH_PRESS = "UI_toggle";

VelkorButton* playDisc() {
    const SeatScreenInput* screen = engine::findObjectOfType<SeatScreenInput>();
    return screen ? screen->playButton.get() : nullptr;
}

OptionToggle* computerSwitch(int _seat) {
    const PlayerSelectScript* seat = PlayerSelectScript::ofSeat(_seat);
    const ToggleAI* toggle = seat ? seat->gameObject().getComponentInChildren<ToggleAI>(true) : nullptr;
    return toggle ? toggle->toggleControl.get() : nullptr;
}

} // namespace

// The method name alone does not settle it: the target must also be a seat's script, the play disc
// or a seat's switch, or the call is not a seat-screen press.
std::optional<MatchRecorder::SeatScreenPress> MatchRecorder::seatScreenPress(engine::Component& _target,
                                                                             std::string_view _method) {
    using Kind = MatchLog::Event::Kind;
    if (_method == SEAT_PRESS) {
        if (const auto* seat = dynamic_cast<const PlayerSelectScript*>(&_target);
            seat && seat->index >= 0 && seat->index < MatchLog::SEAT_COUNT) {
            return SeatScreenPress{Kind::seatPress, seat->index};
        }
    } else if (_method == PLAY_PRESS) {
        if (const VelkorButton* disc = playDisc(); disc && disc == dynamic_cast<VelkorButton*>(&_target)) {
            return SeatScreenPress{Kind::playPress, 0};
        }
    } else if (_method == SWITCH_PRESS) {
        for (int seat = 0; seat < MatchLog::SEAT_COUNT; ++seat) {
            if (const OptionToggle* toggle = computerSwitch(seat); toggle && toggle == dynamic_cast<OptionToggle*>(&_target)) {
                return SeatScreenPress{Kind::computerSwitch, seat};
            }
        }
    }
    return std::nullopt;
}

// The way back from seatScreenPress(): null for other kinds, and when the control is not there at
// the moment.
engine::Component* MatchRecorder::seatScreenTarget(MatchLog::Event::Kind _kind, int _seat) {
    switch (_kind) {
    case MatchLog::Event::Kind::seatPress: return PlayerSelectScript::ofSeat(_seat);
    case MatchLog::Event::Kind::playPress: return playDisc();
    case MatchLog::Event::Kind::computerSwitch: return computerSwitch(_seat);
    default: return nullptr;
    }
}

// Any kind but the play disc and the switch gets the seat press name, so ask only for the seat
// screen's own kinds.
std::string_view MatchRecorder::seatScreenMethod(MatchLog::Event::Kind _kind) {
    return _kind == MatchLog::Event::Kind::playPress        ? PLAY_PRESS
           : _kind == MatchLog::Event::Kind::computerSwitch ? SWITCH_PRESS
                                                            : SEAT_PRESS;
}

std::string MatchRecorder::buildId() { return std::string(BUMPBALL_VERSION) + "+" + BuildStamp::commit(); }

void MatchRecorder::awake() {
    GameController::gameStartedEvent.add(this, &MatchRecorder::onGameStarted);
    GameController::gameEndedEvent.add(this, &MatchRecorder::onGameEnded);
    GoalTracker::goalTriggered.add(this, &MatchRecorder::onGoal);
}

void MatchRecorder::onDestroy() {
    GameController::gameStartedEvent.remove(this, &MatchRecorder::onGameStarted);
    GameController::gameEndedEvent.remove(this, &MatchRecorder::onGameEnded);
    GoalTracker::goalTriggered.remove(this, &MatchRecorder::onGoal);
    // The hooks were given this object, so they must go before it does. A match still running is
    // not written.
    stopWatching();
}

void MatchRecorder::stopWatching() {
    // Asked before the uninstall below, which would make it untrue. It keeps a recorder that has
    // lost the tap from clearing a watcher someone else has set.
    if (SeatButtonTap::installed() == this) {
        engine::UiMethods::setWatcher({});
    }
    SeatButtonTap::uninstall(this);
    CommandWatch::uninstall(this);
    m_recording = false;
}

// Reads the game as it stands, so it must run as the match starts, with m_written still counting
// only earlier matches: 0 gives match 1.
void MatchRecorder::noteSetup() {
    m_log.buildId = buildId();
    const MatchSimulator* simulator = engine::findObjectOfType<MatchSimulator>();
    const SimulationOptions* simulated = simulator ? &simulator->options : nullptr;
    m_log.origin = simulated ? MatchLog::Origin::simulated
                   : m_fromBoot && m_written == 0 ? MatchLog::Origin::seatScreen
                                                  : MatchLog::Origin::played;
    m_log.seed = simulated ? simulated->seed : 0;
    m_log.match = static_cast<std::uint32_t>(m_written + 1);
    m_log.randomState = engine::Random::state().s;
    m_log.runRandomState = m_runRandomState;
    if (const engine::Engine* e = engine::Engine::current()) {
        m_log.physicsCarry = e->physicsCarry();
    }
    m_log.physicsStep = engine::Time::fixedDeltaTime();
    m_log.goalLimit = static_cast<std::uint16_t>(VictoryCondition::targetGoalCount());
    m_log.seats = seatsNow(simulated);
    if (simulated) {
        m_log.maxMatchSeconds = simulated->maxMatchSeconds;
    }
}

// Everything from the run's first frame on: what the seat screen saw shapes the match.
void MatchRecorder::startFromBoot() {
    m_fromBoot = true;
    m_log = MatchLog{};
    // No frame has begun: with the counter at 0 this is 1, so engine frame 1 gets index 0. A press
    // before that would give -1, which note() and currentFrame() raise to 0.
    m_startFrame = engine::Time::frameCount() + 1;
    m_outcome.start(m_startFrame);
    m_recording = true;
    watch();
}

void MatchRecorder::onGameStarted() {
    // The log already holds the frames since boot and clearing it would lose them, so only the
    // setup is filled in. A start in engine frame 640 with m_startFrame 1 gives kick-off 639.
    if (m_fromBoot && m_written == 0 && m_recording) {
        noteSetup();
        m_log.kickoff = static_cast<std::uint32_t>(engine::Time::frameCount() - m_startFrame);
        return;
    }
    m_log = MatchLog{};
    noteSetup();
    // The frames before this one; this frame's own length is the match's first.
    if (m_keepPrelude && m_written == 0 && !m_prelude.empty() &&
        m_preludeFrames + 1 >= static_cast<std::uint32_t>(engine::Time::frameCount())) {
        // notePreludeFrame() may have run in this frame already. If so, its length is in the last
        // run and has to come off again: started in frame 3 with runs of 1 and 2 frames, 1 and 1
        // remain. If frames before this one went uncounted, the log gets no prelude.
        if (m_preludeFrames == static_cast<std::uint32_t>(engine::Time::frameCount()) && --m_prelude.back().frames == 0) {
            m_prelude.pop_back();
        }
        m_log.prelude = std::move(m_prelude);
    }
    m_keepPrelude = false;
    m_prelude.clear();
    m_startFrame = engine::Time::frameCount();
    m_outcome.start(m_startFrame);
    m_recording = true;
    currentFrame();
    watch();
}

void MatchRecorder::watch() {
    SeatButtonTap::install(this);
    CommandWatch::install(this);
    engine::UiMethods::setWatcher([this](engine::Component& _target, std::string_view _method) {
        if (const std::optional<int> way = goalReplayAsked(_method)) {
            note(MatchLog::Event::Kind::goalReplay, *way);
        } else if (const std::optional<SeatScreenPress> press = seatScreenPress(_target, _method)) {
            note(press->kind, press->seat);
        }
        return true;
    });
}

void MatchRecorder::onGameEnded() {
    // An end without a recorded start, or a second end for one match, writes nothing.
    if (!m_recording) {
        return;
    }
    // The match can end before lateUpdate() has run, and its last frame must be in the log all the
    // same.
    currentFrame();
    m_log.outcome = m_outcome.finish();
    stopWatching();
    // Counted before naming, so the second match goes to FILE.2, and counted even if the write
    // fails, so the numbers follow the matches.
    ++m_written;
    const std::filesystem::path target = fileForMatch(file, m_written);
    if (!writeLog(target, m_log.encode())) {
        engine::log::error("record: cannot write the match log " + target.string());
        s_exitCode = 1;
    }
}

void MatchRecorder::onGoal(TeamID _team) {
    if (m_recording) {
        m_outcome.onGoal(static_cast<int>(_team));
    }
}

void MatchRecorder::lateUpdate() {
    // Read once, as soon as the game has initialised. Only a log from boot carries it; the fresh
    // log of a later match goes back to 0.
    if (m_fromBoot && !m_sawGameStarts && GameInitialization::isInitialized()) {
        m_sawGameStarts = true;
        m_log.gameStarts = GameInitialization::gameStartCount();
    }
    if (m_recording) {
        currentFrame();
        m_outcome.takePositions();
    } else if (m_keepPrelude) {
        notePreludeFrame();
    }
}

void MatchRecorder::notePreludeFrame() {
    if (static_cast<std::uint32_t>(engine::Time::frameCount()) != m_preludeFrames + 1) {
        m_keepPrelude = false; // frames went by unseen
        return;
    }
    ++m_preludeFrames;
    const double step = engine::Time::unscaledDeltaTimePrecise();
    // Only exactly equal lengths share a run: 0.02, 0.02, 0.03 become a run of 2 and a run of 1.
    if (!m_prelude.empty() && m_prelude.back().deltaTime == step) {
        ++m_prelude.back().frames;
    } else {
        m_prelude.push_back({1, step});
    }
}

MatchLog::Frame& MatchRecorder::currentFrame() {
    const auto index = static_cast<std::size_t>(std::max(0, engine::Time::frameCount() - m_startFrame));
    // The first call in a frame adds its entry and later calls find it. Skipped frames are filled
    // in with the current length. The reference returned lasts only until another entry is added.
    while (m_log.frames.size() <= index) {
        m_log.frames.push_back({engine::Time::unscaledDeltaTimePrecise(), 0});
    }
    return m_log.frames[index];
}

void MatchRecorder::note(MatchLog::Event::Kind _kind, std::int32_t _value) {
    const auto frame = static_cast<std::uint32_t>(std::max(0, engine::Time::frameCount() - m_startFrame));
    // Every event needs its frame in the log, or it would point past the last one.
    currentFrame();
    std::size_t sameFrame = 0;
    for (auto it = m_log.events.rbegin(); it != m_log.events.rend() && it->frame == frame; ++it) {
        ++sameFrame;
    }
    // The format has room for 16 events a frame; a 17th is dropped with a warning, but its frame
    // stays in the log.
    if (sameFrame >= MatchLog::MAX_EVENTS_PER_FRAME) {
        engine::log::warning("record: more than " + std::to_string(MatchLog::MAX_EVENTS_PER_FRAME) +
                             " commands in one frame; the rest are not recorded");
        return;
    }
    m_log.events.push_back({frame, _kind, _value});
}

bool MatchRecorder::button(int _seat, bool _pressed) {
    if (m_recording && _pressed && _seat >= 0 && _seat < MatchLog::SEAT_COUNT) {
        // Once a check in the frame saw the button down it stays down: seat 2 sets 0b0100, and a
        // later false does not clear it.
        currentFrame().buttons |= static_cast<std::uint8_t>(1u << _seat);
    }
    return _pressed;
}

bool MatchRecorder::takeOver(int _seat, bool _asked) {
    if (m_recording && _asked && _seat >= 0 && _seat < MatchLog::SEAT_COUNT) {
        note(MatchLog::Event::Kind::takeOver, _seat);
    }
    return _asked;
}

bool MatchRecorder::skipShow(bool _pressed) {
    if (m_recording && _pressed) {
        note(MatchLog::Event::Kind::skipShow, 0);
    }
    return _pressed;
}

bool MatchRecorder::letThrough(VelkorEvent _command) {
    // Commands that isRecordedCommand() turns down are left out of the log, yet the answer is true
    // for them as well.
    if (m_recording && MatchLog::isRecordedCommand(static_cast<std::int32_t>(_command))) {
        note(MatchLog::Event::Kind::command, static_cast<std::int32_t>(_command));
    }
    return true;
}

bool MatchRecorder::letSuspendThrough() {
    if (m_recording) {
        note(MatchLog::Event::Kind::suspend, 0);
    }
    return true;
}
