/*
 * Plays a decoded match log back through the running game and reports where the result parts from
 * the recording. prepare() turns the named file into a simulator request, and arm() then creates
 * the component, sets up the run and takes over the frame lengths. Once m_playing is set, the
 * frame index kept by m_outcome is the clock: update() raises the logged events due by it, while
 * the button, take-over and skip hooks look their answers up in the log. The first difference
 * found is kept and sets the exit code.
 */
#include "scripted/MatchReplay.h"

#include "scripted/MatchRecorder.h"
#include "scripted/MatchSimulator.h"
#include "scripted/QuickMatch.h"
#include "scripted/SimulationOptions.h"
#include "app/AllStates.h"
#include "app/AppSuspension.h"
#include "app/EventManager.h"
#include "app/GameInitialization.h"
#include "app/PostGameState.h"
#include "app/VelkorGame.h"
#include "match/GameController.h"
#include "match/GoalTracker.h"
#include "match/VictoryCondition.h"
#include "services/ReplaySharing.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RunOptions.h"
#include "engine/core/Time.h"
#include "engine/ui/UiMethods.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <system_error>

BB_REGISTER_COMPONENT(MatchReplay)

namespace {

// The file named on the command line, read by prepare().
std::optional<std::filesystem::path>& pendingFile() {
    static std::optional<std::filesystem::path> file;
    return file;
}

} // namespace

// The handler just keeps the path. Reading waits for prepare(), which can see whether a clashing
// mode was asked for, wherever it stood on the command line.
void MatchReplay::addOption(engine::RunOptions& _options) {
    _options.addValue("--replay", "FILE",
                      "play a match log written by --record again (with --headless: print its match line)",
                      [](std::string_view _value) {
                          if (_value.empty()) {
                              std::cerr << "bumpball: --replay: the file name is empty\n";
                              return false;
                          }
                          pendingFile() = std::filesystem::path(_value);
                          return true;
                      });
}

std::optional<MatchLog> MatchReplay::readLog(const std::filesystem::path& _file, std::string& error) {
    std::error_code ec;
    // With the error code overload a missing or unreachable path gives false instead of throwing.
    // A folder ends here too, with the same message.
    if (!std::filesystem::is_regular_file(_file, ec)) {
        error = "there is no such file";
        return std::nullopt;
    }
    // The size is checked before the buffer is allocated, so MAX_BYTES bounds the memory taken. A
    // failed file_size() returns the largest value, which would also pass for "too large"; hence
    // the message looks at ec first.
    const std::uintmax_t size = std::filesystem::file_size(_file, ec);
    if (ec || size > MatchLog::MAX_BYTES) {
        error = ec ? "its size cannot be read" : "it is too large to be a match log";
        return std::nullopt;
    }
    std::ifstream in(_file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Catches a file that could not be opened as well as one that came up shorter than its
    // measured size. An empty file gets past with zero bytes and is left to decode().
    if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        error = "it cannot be read";
        return std::nullopt;
    }
    std::optional<MatchLog> log = MatchLog::decode(bytes, error);
    // The ids are compared as whole strings, so a log that decodes well is still refused when they
    // differ at all.
    if (log && log->buildId != MatchRecorder::buildId()) {
        error = "it was recorded by build " + log->buildId + "; this is build " + MatchRecorder::buildId() +
                ", which may play it differently";
        return std::nullopt;
    }
    return log;
}

int MatchReplay::prepare(const engine::RunOptions& _options, std::ostream& err) {
    const std::optional<std::filesystem::path>& file = pendingFile();
    if (!file) {
        return 0;
    }
    // If several clashing options were given, the first in this order is the one named. The test
    // must come before the setRequested() call below, which makes a simulator request of its own.
    const char* clash = MatchSimulator::requested() ? "--simulate"
                        : QuickMatch::requested()   ? "--quick-match"
                        : MatchRecorder::requested() ? "--record"
                                                     : nullptr;
    if (clash) {
        err << "bumpball: --replay and " << clash << " do not go together\n\n" << _options.usage();
        return 2;
    }
    std::string error;
    std::optional<MatchLog> log = readLog(*file, error);
    if (!log) {
        err << "bumpball: --replay " << file->string() << ": cannot replay it: " << error << "\n";
        return 2;
    }
    // simulationFor() has to read the log before the next line moves it away, and both requests
    // are in place before prepareRun() looks at the run.
    MatchSimulator::setRequested(simulationFor(*log));
    s_requested = std::move(log);
    return MatchSimulator::prepareRun(_options, err);
}

SimulationOptions MatchReplay::simulationFor(const MatchLog& _log) {
    SimulationOptions match;
    // A simulated match comes about by simulating the ones before it again; a played one is
    // the run's only match.
    match.matches = _log.origin == MatchLog::Origin::simulated ? static_cast<int>(_log.match) : 1;
    match.maxMatchSeconds = _log.maxMatchSeconds;
    match.seed = _log.seed;
    match.goalLimit = _log.goalLimit;
    for (std::size_t i = 0; i < match.seats.size(); ++i) {
        match.seats[i] = static_cast<SeatKind>(_log.seats[i]);
    }
    return match;
}

// The log is passed by value, so s_requested keeps its copy and requested() stays true after
// arming.
MatchReplay* MatchReplay::armIfRequested(MatchSimulator* _simulator) {
    return s_requested && _simulator ? arm(*s_requested, *_simulator) : nullptr;
}

MatchReplay* MatchReplay::arm(MatchLog _log, MatchSimulator& _simulator) {
    engine::GameObject* object = engine::createObject("MatchReplay");
    if (!object) {
        return nullptr;
    }
    // The object has to outlive scene changes, since the frame time source set below holds a bare
    // pointer to its component.
    object->markDontDestroyOnLoad();
    s_exitCode = 0;
    _simulator.replayedMatch = static_cast<int>(_log.match);
    // Keeps the simulator's numbering in step with the log. A simulated match 3 is reached by
    // counting from 1; a played match 3 is the run's one match, so counting starts at 3. Either
    // way the match to replay bears the number 3.
    _simulator.firstMatchNumber = _log.origin == MatchLog::Origin::simulated ? 1 : static_cast<int>(_log.match);
    const bool fromBoot = _log.origin == MatchLog::Origin::seatScreen;
    if (fromBoot) {
        // The seat screen as it went: the run's generator, and nobody but the log joins or plays.
        engine::Random::setState({_log.runRandomState});
        _simulator.kicksOff = false;
    } else if (!_log.prelude.empty()) {
        // A quick match's log: the match comes about as the quick match brought it about, from
        // the generator the run came up with (a played run seeds it from the clock).
        engine::Random::setState({_log.runRandomState});
        QuickMatchSpec spec;
        for (std::size_t i = 0; i < spec.seats.size(); ++i) {
            spec.seats[i] = static_cast<SeatKind>(_log.seats[i]);
        }
        _simulator.kicksOff = false;
        QuickMatch::arm(spec);
    }
    auto* replay = object->addComponent<MatchReplay>();
    // The log is moved only now because the set-up above reads it. It must be in place before the
    // frame time source or the hooks are installed, as they answer from it.
    replay->log = std::move(_log);
    if (fromBoot) {
        replay->m_fromBoot = true;
        // Log frame 0 is the coming frame, not the current one. If the count is 0 here, the start
        // is 1, and nextFrameTime() works out 0 + 1 - 1 = 0 for the next frame.
        replay->m_startFrame = engine::Time::frameCount() + 1;
        replay->m_outcome.start(replay->m_startFrame);
        replay->m_playing = true;
        replay->listen();
    }
    if (engine::Engine* e = engine::Engine::current()) {
        e->setFrameTimeSource([replay] { return replay->nextFrameTime(); });
    }
    return replay;
}

void MatchReplay::awake() {
    GameController::gameStartedEvent.add(this, &MatchReplay::onGameStarted);
    GameController::gameEndedEvent.add(this, &MatchReplay::onGameEnded);
    GoalTracker::goalTriggered.add(this, &MatchReplay::onGoal);
}

// The events are static and were given this object's pointer in awake(), so each add there needs
// its remove here. stopPlaying() then drops the hooks, even if the match never ended.
void MatchReplay::onDestroy() {
    GameController::gameStartedEvent.remove(this, &MatchReplay::onGameStarted);
    GameController::gameEndedEvent.remove(this, &MatchReplay::onGameEnded);
    GoalTracker::goalTriggered.remove(this, &MatchReplay::onGoal);
    stopPlaying();
}

void MatchReplay::stopPlaying() {
    // The watcher is cleared only while this replay holds the button tap. The test must precede
    // the uninstall below, after which it could no longer succeed.
    if (SeatButtonTap::installed() == this) {
        engine::UiMethods::setWatcher({});
    }
    SeatButtonTap::uninstall(this);
    CommandWatch::uninstall(this);
    if (engine::Engine* e = engine::Engine::current()) {
        e->setFrameTimeSource({});
    }
    m_playing = false;
}

void MatchReplay::onGameStarted() {
    if (m_fromBoot) {
        onKickoffFromBoot();
        return;
    }
    const int target = log.origin == MatchLog::Origin::simulated ? static_cast<int>(log.match) : 1;
    // The count comes last in the condition, so starts during or after the replay do not raise it.
    // With a target of 3, the first two starts return here and the third goes on.
    if (m_playing || m_finished || log.frames.empty() || ++m_matchesSeen != target) {
        return;
    }
    const int expected = expectedStartFrame();
    if (expected > 0 && engine::Time::frameCount() != expected) {
        differs("the match started at frame " + std::to_string(engine::Time::frameCount()) + " of the run; the " +
                "recorded one at frame " + std::to_string(expected));
    }
    engine::Engine* e = engine::Engine::current();
    // A played match's run was seeded from the clock; a simulated one's came from its seed.
    const bool sameRandom = engine::Random::state().s == log.randomState;
    const bool samePhysicsClock = e && e->physicsCarry() == log.physicsCarry;
    // A simulated run must arrive with the recorded generator state, and a run with early frames
    // must arrive with the recorded physics carry. A mismatch is reported, but the replay still
    // goes on from the recorded state set below.
    if ((log.origin == MatchLog::Origin::simulated && !sameRandom) || (expected > 0 && !samePhysicsClock)) {
        differs("the run came to the match in another state than the recorded run");
    }
    // Whatever came before, the match starts from the recorded generator and physics clock.
    engine::Random::setState({log.randomState});
    if (e) {
        e->setPhysicsCarry(log.physicsCarry);
    }
    engine::Time::setFixedDeltaTime(log.physicsStep);
    VictoryCondition::setTargetGoalCount(log.goalLimit);
    // The current frame is log frame 0, whose length has already been used, so nextFrameTime()
    // goes on with frame 1.
    m_startFrame = engine::Time::frameCount();
    m_outcome.start(m_startFrame);
    m_nextEvent = 0;
    m_playing = true;
    listen();
}

// The seat screen was replayed from the run's first frame; the match must start where it did,
// in the state it did.
void MatchReplay::onKickoffFromBoot() {
    // Only the first start counts; m_kickedOff makes later ones return here.
    if (!m_playing || m_kickedOff) {
        return;
    }
    m_kickedOff = true;
    const int frame = m_outcome.frameIndex();
    if (frame != static_cast<int>(log.kickoff)) {
        differs("the match started at frame " + std::to_string(frame) + " of the run; the recorded one at frame " +
                std::to_string(log.kickoff));
    }
    const engine::Engine* e = engine::Engine::current();
    // The state is compared but not put back as in onGameStarted(): the log has been driving this
    // run since its first frame.
    if (engine::Random::state().s != log.randomState || !e || e->physicsCarry() != log.physicsCarry) {
        differs("the seat screen came to the match in another state than the recorded one");
    }
    VictoryCondition::setTargetGoalCount(log.goalLimit);
}

void MatchReplay::listen() {
    SeatButtonTap::install(this);
    CommandWatch::install(this);
    // The watcher's own taps on the goal replay would stand the match still where it did not,
    // and on the seat screen would join or start what nobody did.
    engine::UiMethods::setWatcher([this](engine::Component& _target, std::string_view _method) {
        if (m_injecting) {
            return true;
        }
        if (m_fromBoot && MatchRecorder::seatScreenPress(_target, _method)) {
            return false;
        }
        // The in-match tap yields an optional holding 0, which still counts as set, so both kinds
        // of goal replay tap are blocked and other taps pass.
        return !MatchRecorder::goalReplayAsked(_method);
    });
}

int MatchReplay::expectedStartFrame() const {
    if (log.prelude.empty()) {
        return 0;
    }
    // The match starts in the frame after the early ones: runs of 3 and 5 frames give 1 + 3 + 5 =
    // 9.
    std::uint64_t frames = 1;
    for (const MatchLog::Run& run : log.prelude) {
        frames += run.frames;
    }
    return static_cast<int>(frames);
}

std::optional<double> MatchReplay::nextFrameTime() {
    if (m_playing) {
        // The engine asks before the frame count moves on, hence the + 1. Frame 0 is handed out
        // here only for a seat-screen log; otherwise it was spent before the match started. Past
        // the last frame there is no answer.
        const int next = engine::Time::frameCount() + 1 - m_startFrame;
        if (next < (m_fromBoot ? 0 : 1) || next >= static_cast<int>(log.frames.size())) {
            return std::nullopt;
        }
        return log.frames[static_cast<std::size_t>(next)].deltaTime;
    }
    if (m_finished) {
        return std::nullopt;
    }
    if (log.origin == MatchLog::Origin::simulated) {
        // The simulator's own frames, as headless runs have them.
        const engine::Engine* e = engine::Engine::current();
        return e ? std::optional<double>(e->config().fixedFrameTime) : std::nullopt;
    }
    // The early frames as recorded, then the match's first.
    while (m_preludeRun < log.prelude.size() && m_preludeUsed >= log.prelude[m_preludeRun].frames) {
        ++m_preludeRun;
        m_preludeUsed = 0;
    }
    if (m_preludeRun < log.prelude.size()) {
        ++m_preludeUsed;
        return log.prelude[m_preludeRun].deltaTime;
    }
    if (!log.prelude.empty() && m_preludeRun == log.prelude.size()) {
        // Stepping one past the end makes the match's first length go out once; calls after that
        // get nothing until the match starts.
        ++m_preludeRun;
        return log.frames.front().deltaTime;
    }
    return std::nullopt;
}

void MatchReplay::update() {
    if (!m_playing) {
        return;
    }
    const int frame = m_outcome.frameIndex();
    playEventsUpTo(frame);
    // m_playing is tested again because an event just played may have ended the match and stopped
    // the replay. With 600 logged frames the last index is 599.
    if (m_playing && m_fromBoot && !m_kickedOff && frame >= static_cast<int>(log.frames.size()) - 1) {
        // Nothing more will happen on the seat screen: the run ends with the difference.
        differs("the recording ends at frame " + std::to_string(frame) + " and its match never started");
        stopPlaying();
        m_finished = true;
        if (engine::Engine* e = engine::Engine::current()) {
            e->quit();
        }
        return;
    }
    if (m_playing && frame >= static_cast<int>(log.frames.size()) - 1) {
        // The recording ends here; a match still going was left the way the post-game screen is.
        VelkorGame::goToState(AllStates::postGameState, false, true);
    }
}

void MatchReplay::lateUpdate() {
    // The first-run tutorial comes or not as it did in the recorded run.
    if (m_fromBoot && !m_setGameStarts && GameInitialization::isInitialized() &&
        GameInitialization::gameStartCountData) {
        m_setGameStarts = true;
        GameInitialization::gameStartCountData->data = log.gameStarts;
    }
    if (m_playing) {
        m_outcome.takePositions();
    }
}

void MatchReplay::playEventsUpTo(int _frame) {
    // Relies on the events being in frame order. Using <= lets events from a frame that was passed
    // over still be played, in their order.
    while (m_playing && m_nextEvent < log.events.size() &&
           static_cast<int>(log.events[m_nextEvent].frame) <= _frame) {
        // The event is copied and the cursor moved on before anything is raised, so whatever the
        // event sets off finds it already consumed. Take-over and skip events match no branch
        // below; hasEventNow() answers for them.
        const MatchLog::Event e = log.events[m_nextEvent++];
        if (e.kind == MatchLog::Event::Kind::command) {
            // If a tap raised one command, letThrough() has counted it to 1. The log's own entry
            // for that command then brings the count back to 0 and is passed over, so the command
            // is not raised twice.
            if (m_raisedByTaps > 0) {
                --m_raisedByTaps; // the tap before it raised it already
                continue;
            }
            m_injecting = true;
            EventManager::TriggerEvent(static_cast<VelkorEvent>(e.value));
            m_injecting = false;
        } else if (e.kind == MatchLog::Event::Kind::suspend) {
            // m_injecting is not needed here, as letSuspendThrough() does not look at it.
            AppSuspension::suspendingAppEvent.raise();
        } else if (e.kind == MatchLog::Event::Kind::seatPress || e.kind == MatchLog::Event::Kind::playPress ||
                   e.kind == MatchLog::Event::Kind::computerSwitch) {
            tap(MatchRecorder::seatScreenTarget(e.kind, e.value), MatchRecorder::seatScreenMethod(e.kind));
        } else if (e.kind == MatchLog::Event::Kind::goalReplay) {
            if (ReplaySharing* sharing = engine::findObjectOfType<ReplaySharing>()) {
                m_injecting = true;
                engine::UiMethods::invoke(*sharing, e.value == 1 ? "UI_playReplayFromPause" : "UI_playReplay");
                m_injecting = false;
            }
        }
    }
}

void MatchReplay::tap(engine::Component* _target, std::string_view _method) {
    if (!_target) {
        differs("a recorded press on the seat screen found nothing to press");
        return;
    }
    // m_injecting gets the tap past the watcher and its commands past letThrough(); m_tapping
    // makes letThrough() count those commands for playEventsUpTo(). Both must be set before the
    // call and cleared after it.
    m_injecting = true;
    m_tapping = true;
    engine::UiMethods::invoke(*_target, _method);
    m_tapping = false;
    m_injecting = false;
}

void MatchReplay::onGoal(TeamID _team) {
    // Goals from the matches simulated on the way to the logged one are kept out of the outcome.
    if (m_playing) {
        m_outcome.onGoal(static_cast<int>(_team));
    }
}

void MatchReplay::onGameEnded() {
    if (!m_playing) {
        return;
    }
    // Frame index and outcome are taken before stopPlaying() ends the replay. The outcomes are
    // compared only if the last frame agrees, so a match of another length is reported as that.
    const int frame = m_outcome.frameIndex();
    m_replayed = m_outcome.finish();
    const MatchLog::Outcome& outcome = m_replayed;
    stopPlaying();
    m_finished = true;
    const int last = static_cast<int>(log.frames.size()) - 1;
    if (frame != last) {
        differs("the match ended at frame " + std::to_string(frame) + "; the recording ends at frame " +
                std::to_string(last));
    } else if (const std::string why = MatchOutcomeWatch::difference(log.outcome, outcome); !why.empty()) {
        differs(why);
    }
}

void MatchReplay::differs(const std::string& _why) {
    // The first difference stands and later ones are dropped, so a single cause does not fill the
    // log with its consequences.
    if (m_difference.empty()) {
        m_difference = _why;
        engine::log::error("replay: the match did not go as recorded: " + _why);
        s_exitCode = 1;
    }
}

bool MatchReplay::button(int _seat, bool /*_pressed*/) {
    const int frame = m_outcome.frameIndex();
    if (!m_playing || frame < 0 || frame >= static_cast<int>(log.frames.size()) || _seat < 0 ||
        _seat >= MatchLog::SEAT_COUNT) {
        return false;
    }
    // One bit per seat, seat 0 lowest: a value of 5 means seats 0 and 2 are pressed and seat 1 is
    // not. The live state is ignored, and a frame or seat outside the log counts as not pressed.
    return (log.frames[static_cast<std::size_t>(frame)].buttons >> _seat) & 1u;
}

bool MatchReplay::takeOver(int _seat, bool /*_asked*/) { return hasEventNow(MatchLog::Event::Kind::takeOver, _seat); }

bool MatchReplay::hasEventNow(MatchLog::Event::Kind _kind, std::int32_t _value) const {
    if (!m_playing) {
        return false;
    }
    // A negative index would become a huge unsigned number, so it is raised to 0. The search does
    // not touch m_nextEvent, so asking several times in one frame gives the same answer.
    const auto frame = static_cast<std::uint32_t>(std::max(0, m_outcome.frameIndex()));
    auto it = std::lower_bound(log.events.begin(), log.events.end(), frame,
                               [](const MatchLog::Event& e, std::uint32_t f) { return e.frame < f; });
    for (; it != log.events.end() && it->frame == frame; ++it) {
        if (it->kind == _kind && it->value == _value) {
            return true;
        }
    }
    return false;
}

bool MatchReplay::skipShow(bool /*_pressed*/) { return hasEventNow(MatchLog::Event::Kind::skipShow, 0); }

bool MatchReplay::letThrough(VelkorEvent _command) {
    const bool recorded = MatchLog::isRecordedCommand(static_cast<std::int32_t>(_command));
    if (recorded && m_tapping) {
        ++m_raisedByTaps;
    }
    // Commands that are not logged pass freely. Logged kinds pass only while the replay raises
    // them itself, so a live one is turned away.
    return !recorded || m_injecting;
}

// Live suspensions are all refused; the recorded ones are raised by playEventsUpTo().
bool MatchReplay::letSuspendThrough() { return false; }
