/*
 * Drives the game through a series of matches with nobody at the controls and turns each one into
 * a line of JSON. Option callbacks gather the settings, prepare() checks them and readies the
 * process, and arm() then puts the component into the scene. From there two strands run side by
 * side: update() walks the phases by watching the current game state and raising events, while the
 * game's own events fill m_current and append it to m_records. m_inMatch ties the two together, as
 * the handlers set it and the phase steps wait on it. finish() stores the exit code and asks the
 * engine to quit.
 */
#include "scripted/MatchSimulator.h"

#include "scripted/SeatPlan.h"
#include "scripted/SimulationProbe.h"
#include "app/AllStates.h"
#include "app/EndGameWaitState.h"
#include "app/EventManager.h"
#include "app/GameState.h"
#include "app/PlayGameState.h"
#include "app/PostGameState.h"
#include "app/TutorialState.h"
#include "app/VelkorGame.h"
#include "match/GameController.h"
#include "match/GoalTracker.h"
#include "match/Player.h"
#include "scripted/QuickMatch.h"
#include "match/Scores.h"
#include "match/Team.h"
#include "match/Teams.h"
#include "match/VictoryCondition.h"
#include "physics/BaseCharacter.h"
#include "physics/PhysicsBall.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RunOptions.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Unattended.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

BB_REGISTER_COMPONENT(MatchSimulator)

namespace {

// Options seen on the command line, taken up by prepare() when --simulate was given.
struct PendingOptions {
    bool simulate = false;
    std::vector<std::string> given; // simulator options other than --simulate
    SimulationOptions values;
};
// A function-local static, so it exists by the time the first option callback writes to it. The
// callbacks and prepare() share this one object.
PendingOptions& pending() {
    static PendingOptions p;
    return p;
}

// A data folder of the run's own, so the player's settings neither steer nor see a run.
class ScratchFolder {
public:
    // mkdtemp replaces the six X in the string's own buffer and creates the folder, so the pattern
    // holds the real path afterwards. On failure m_path stays empty, which prepareRun() checks and
    // the destructor takes as nothing to delete.
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bumpball-sim-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            m_path = pattern;
        }
    }
    ~ScratchFolder() {
        if (!m_path.empty()) {
            // The error_code overload reports a failure instead of throwing it, as an exception
            // leaving a destructor would end the process.
            std::error_code ec;
            std::filesystem::remove_all(m_path, ec);
        }
    }
    // A copy would name the same folder, and the first of the two to go would delete it under the
    // other.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
// Static, so the folder outlives prepareRun() and is removed at normal process exit.
std::optional<ScratchFolder>& scratchFolder() {
    static std::optional<ScratchFolder> folder;
    return folder;
}

double rounded(double seconds, double unit = 1000.0) { return std::round(seconds * unit) / unit; }

// Gives a JSON null for a value other than red and blue, so a match without a winner prints null.
nlohmann::ordered_json teamOrNull(TeamID _team) {
    if (_team == TeamID::red || _team == TeamID::blue) {
        return teamName(_team);
    }
    return nullptr;
}

// The seat whose character the transform belongs to.
std::optional<int> seatOf(const engine::Transform* _character) {
    // Without a last kicker there is no seat to look for.
    if (!_character) {
        return std::nullopt;
    }
    for (TeamID id : {TeamID::red, TeamID::blue}) {
        const Team* team = Teams::get(id);
        if (!team) {
            continue;
        }
        for (const Player* p : team->players()) {
            // Characters are told apart by the address of their transform. A player without a
            // character is passed over.
            const BaseCharacter* c = p ? p->character() : nullptr;
            if (c && &c->transform() == _character) {
                return p->playerIndex();
            }
        }
    }
    return std::nullopt;
}

bool anyListener(VelkorEvent _event) { return EventManager::listenerCount(_event) > 0; }

} // namespace

// Exact comparison of simulatedSeconds and the goal times works because both were rounded to
// milliseconds when recorded. A field added to MatchRecord has to be added here by hand, or two
// differing matches would compare equal.
bool MatchSimulator::MatchRecord::samePlay(const MatchRecord& o) const {
    return match == o.match && red == o.red && blue == o.blue && winner == o.winner && finished == o.finished &&
           rounds == o.rounds && ballOuts == o.ballOuts && goals == o.goals && kicks == o.kicks &&
           bumps == o.bumps && stuns == o.stuns && simulatedSeconds == o.simulatedSeconds;
}

void MatchSimulator::addOptions(engine::RunOptions& _options) {
    // The --simulate callback runs later, during parsing, and keeps this pointer, so _options must
    // stay at the same address until parsing is over.
    engine::RunOptions* options = &_options;
    _options.addFlag("--simulate", "play whole matches headless as fast as the machine allows and print one JSON "
                                   "line per match and a summary (implies --headless)",
                     [options] {
                         pending().simulate = true;
                         options->headless = true;
                     });
    // Wraps a parser as an option callback. The inner lambda outlives this call, so it holds its
    // own copies of name and parse. A name enters the given list only once its value has parsed.
    auto value = [&_options](const char* name, const char* valueName, const char* help, auto parse) {
        _options.addValue(name, valueName, help, [name, parse](std::string_view text) {
            std::string error;
            if (!parse(text, error)) {
                std::cerr << "bumpball: " << name << ": " << error << "\n";
                return false;
            }
            pending().given.emplace_back(name);
            return true;
        });
    };
    // The parsers write straight into pending().values, so an option that is not given keeps its
    // SimulationOptions default.
    value("--matches", "N", "with --simulate: matches to play (default 1)", [](std::string_view t, std::string& e) {
        return SimulationOptions::parseMatches(t, pending().values.matches, e);
    });
    value("--seed", "S", "with --simulate: seed of the run; the same seed plays the same matches (default 1)",
          [](std::string_view t, std::string& e) { return SimulationOptions::parseSeed(t, pending().values.seed, e); });
    value("--goal-limit", "G", "with --simulate: goals that win a match, 1 to 100 (default 5)",
          [](std::string_view t, std::string& e) {
              return SimulationOptions::parseGoalLimit(t, pending().values.goalLimit, e);
          });
    value("--seats", "SEATS",
          "with --simulate: seats 0 to 3 as ai, ai2 (the alternative AI), idle (a human who never presses) or "
          "empty (default ai,ai,ai,ai)",
          [](std::string_view t, std::string& e) { return SimulationOptions::parseSeats(t, pending().values.seats, e); });
    value("--max-match-seconds", "T",
          "with --simulate: simulated seconds after which a match is stopped and reported unfinished (default 1800)",
          [](std::string_view t, std::string& e) {
              return SimulationOptions::parseMaxMatchSeconds(t, pending().values.maxMatchSeconds, e);
          });
}

int MatchSimulator::prepare(const engine::RunOptions& _options, std::ostream& err) {
    PendingOptions& p = pending();
    // Options may come in any order, so whether --simulate was among them is only known here,
    // after parsing.
    if (!p.simulate) {
        if (!p.given.empty()) {
            err << "bumpball: " << p.given.front() << " only goes with --simulate\n\n" << _options.usage();
            return 2;
        }
        return 0;
    }
    if (QuickMatch::requested()) {
        err << "bumpball: --simulate and --quick-match do not go together\n\n" << _options.usage();
        return 2;
    }
    // From here on requested() is true and armIfRequested() has settings to work with.
    s_requested = p.values;
    return prepareRun(_options, err);
}

int MatchSimulator::prepareRun(const engine::RunOptions& _options, std::ostream& err) {
    if (!_options.dataDir) {
        // emplace() first destroys a folder left by an earlier call, which also deletes it from
        // disk.
        scratchFolder().emplace();
        if (scratchFolder()->path().empty()) {
            err << "bumpball: --simulate: no scratch data folder could be made; give one with --data-dir\n";
            return 1;
        }
        engine::app::setPersistentDataPath(scratchFolder()->path());
    }
    // Returns before the switches below, so a run with a window keeps its usual work and logging.
    if (!_options.headless) {
        return 0;
    }
    // Nothing is drawn and nobody touches the menus, so poses, particle motion, the camera, the
    // pitch's decorations and the UI would be wasted work.
    engine::Unattended::set(true);
    // Only warnings and errors reach the terminal; the JSON lines stay readable on stdout.
    engine::log::setEchoToStderr(false);
    // The sink captures nothing, so it stays valid for as long as the log holds it.
    engine::log::setSink([](engine::log::Level level, std::string_view message) {
        if (level != engine::log::Level::Info) {
            std::cerr << "[" << engine::log::levelName(level) << "] " << message << "\n";
        }
    });
    return 0;
}

MatchSimulator* MatchSimulator::armIfRequested() {
    return s_requested ? arm(*s_requested, std::cout) : nullptr;
}

MatchSimulator* MatchSimulator::arm(const SimulationOptions& _options, std::ostream& _out) {
    engine::GameObject* object = engine::createObject("MatchSimulator");
    if (!object) {
        return nullptr;
    }
    // The simulator holds the records of the whole run, so it has to survive scene loads.
    object->markDontDestroyOnLoad();
    // Seeded before the component exists, so what the matches draw from the shared generator
    // follows from the seed.
    engine::Random::seed(_options.seed);
    s_exitCode = 0;
    // options and m_out are filled in after addComponent, so awake() must not depend on them.
    auto* simulator = object->addComponent<MatchSimulator>();
    simulator->options = _options;
    simulator->m_out = &_out;
    return simulator;
}

void MatchSimulator::awake() {
    // Both clocks begin with the component, not with the first match: this one feeds run_wall_s,
    // the next the start-up timeout.
    m_wallStart = std::chrono::steady_clock::now();
    m_phaseStart = engine::Time::unscaledTimePrecise();
    subscribe();
}

void MatchSimulator::onDestroy() { unsubscribe(); }

// onDecided is not added here, because the end-game state may not exist yet; update() or
// joinSeats() adds it once the game is ready.
void MatchSimulator::subscribe() {
    GameController::gameStartedEvent.add(this, &MatchSimulator::onGameStarted);
    GameController::roundStartedEvent.add(this, &MatchSimulator::onRoundStarted);
    GameController::gameEndedEvent.add(this, &MatchSimulator::onGameEnded);
    GoalTracker::goalTriggered.add(this, &MatchSimulator::onGoal);
    GoalTracker::ballOutOfBounds.add(this, &MatchSimulator::onBallOut);
}

// Undoes subscribe() and the later onDecided subscription, as a handler left behind would be
// called on a destroyed component. The end-game state may never have come up, hence the pointer
// check.
void MatchSimulator::unsubscribe() {
    GameController::gameStartedEvent.remove(this, &MatchSimulator::onGameStarted);
    GameController::roundStartedEvent.remove(this, &MatchSimulator::onRoundStarted);
    GameController::gameEndedEvent.remove(this, &MatchSimulator::onGameEnded);
    GoalTracker::goalTriggered.remove(this, &MatchSimulator::onGoal);
    GoalTracker::ballOutOfBounds.remove(this, &MatchSimulator::onBallOut);
    if (AllStates::endGameWaitState) {
        AllStates::endGameWaitState->enterStateEvent.remove(this, &MatchSimulator::onDecided);
    }
}

GameState* MatchSimulator::currentState() {
    // Null while there is no game or it has no state; the phase steps check for that.
    const VelkorGame* game = VelkorGame::Instance();
    return game ? game->currentState() : nullptr;
}

// Unscaled time keeps the timeouts independent of the time scale, unlike match lengths, which use
// timePrecise().
double MatchSimulator::phaseSeconds() const { return engine::Time::unscaledTimePrecise() - m_phaseStart; }

// Restarts the timeout clock and allows the pause screen's single press again. m_inMatch is left
// alone, so a match started from within pressPlay() is still noticed by the next step.
void MatchSimulator::enterPhase(Phase _phase) {
    m_phase = _phase;
    m_leavingPause = false;
    m_phaseStart = engine::Time::unscaledTimePrecise();
}

void MatchSimulator::update() {
    switch (m_phase) {
    case Phase::WaitingForGame:
        // Here the quick match joins the seats and presses Play, so only the onDecided
        // subscription is left to do.
        if (!kicksOff && QuickMatch::isGameReady()) {
            if (AllStates::endGameWaitState) {
                AllStates::endGameWaitState->enterStateEvent.add(this, &MatchSimulator::onDecided);
            }
            enterPhase(Phase::StartingMatch);
        } else if (kicksOff && QuickMatch::isGameReady()) {
            // Seats come before Play, since the match is to start with them. Readiness is tested
            // ahead of the timeout, so a game that comes up on the last frame still counts.
            joinSeats();
            pressPlay();
            enterPhase(Phase::StartingMatch);
        } else if (phaseSeconds() > STARTUP_TIMEOUT_SECONDS) {
            engine::log::error("simulate: the game did not come up (start-up, state tree, match controller or the "
                               "pitch's four spawn markers missing)");
            finish(1);
        }
        break;
    case Phase::StartingMatch: stepStartingMatch(); break;
    case Phase::InMatch: stepInMatch(); break;
    case Phase::Leaving: stepLeaving(); break;
    case Phase::Done: break;
    }
}

void MatchSimulator::joinSeats() {
    // Called once per run; rematches rely on the goal limit and the seats staying as set here.
    VictoryCondition::setTargetGoalCount(options.goalLimit);
    if (AllStates::endGameWaitState) {
        AllStates::endGameWaitState->enterStateEvent.add(this, &MatchSimulator::onDecided);
    }
    // As the seat controls of the pre-game screen do: join, then hand the seat to the computer.
    ::joinSeats(options.seats);
}

// Play on the pre-game screen, or the rematch on the post-game screen.
void MatchSimulator::pressPlay() {
    // Only a warning, as the event goes out regardless. With kicksOff set, a press that starts no
    // match ends in the timeout of stepStartingMatch().
    if (!anyListener(VelkorEvent::Play)) {
        engine::log::warning("simulate: nothing on screen takes Play yet");
    }
    EventManager::TriggerEvent(VelkorEvent::Play);
}

void MatchSimulator::stepStartingMatch() {
    // onGameStarted() sets m_inMatch, so the phase follows the real start of the match and not the
    // press.
    if (m_inMatch) {
        enterPhase(Phase::InMatch);
        return;
    }
    if (!kicksOff) {
        return; // the quick match takes it to play
    }
    const GameState* state = currentState();
    if (state && state->id() == GameStateID::Tutorial && anyListener(VelkorEvent::Forward)) {
        EventManager::TriggerEvent(VelkorEvent::Forward); // the tutorial's way on to play
        return;
    }
    if (phaseSeconds() > MENU_STEP_TIMEOUT_SECONDS) {
        engine::log::error("simulate: Play did not start a match");
        finish(1);
    }
}

void MatchSimulator::stepInMatch() {
    const GameState* state = currentState();
    // Checked before the time limit, so a match decided on the very frame the limit falls due is
    // not cut short.
    if (state && state->id() == GameStateID::EndGameWait) {
        enterPhase(Phase::Leaving);
        return;
    }
    // With a limit of 1800 and a match that began at 12.5, the first update at or after 1812.5
    // stops it. The replayed match is exempt, since its log decides when it ends.
    if (!replaying() && engine::Time::timePrecise() - m_matchStart >= options.maxMatchSeconds) {
        // Cut short as a player would: pause, then back to the seats, which clears the match.
        m_current.finished = false;
        EventManager::TriggerEvent(VelkorEvent::Back);
        enterPhase(Phase::Leaving);
    }
}

void MatchSimulator::stepLeaving() {
    // Handled first, so that none of the presses below reach a match the log is playing.
    if (replaying()) {
        // The log takes the match to its end; that end is the run's.
        if (!m_inMatch) {
            finish(0);
        }
        return;
    }
    const GameState* state = currentState();
    // With no current state the fallback matches none of the cases below, which leaves just the
    // timeout.
    const GameStateID id = state ? state->id() : GameStateID::AnyMenuState;
    // Both conditions matter: the state shows a screen that takes Play again, and a cleared
    // m_inMatch shows that onGameEnded() has stored the record counted next. A match played to its
    // end arrives at PostGame, one cut short at PreGame.
    if (!m_inMatch && (id == GameStateID::PostGame || id == GameStateID::PreGame)) {
        // Unfinished matches count too, so --matches 3 ends at three records however they came
        // about.
        if (static_cast<int>(m_records.size()) >= options.matches) {
            finish(0);
            return;
        }
        pressPlay();
        enterPhase(Phase::StartingMatch);
        return;
    }
    if (id == GameStateID::EndGameWait) {
        // A tap on the end-game screen; too early ones are ignored there, so tap every frame.
        // The screen lets go by itself after its longest wait anyway.
        EventManager::TriggerEvent(VelkorEvent::Forward);
        return;
    }
    if (id == GameStateID::Pause && m_inMatch && !m_leavingPause) {
        // The pause screen's way to the seats, once: a second press would restart its exit.
        m_leavingPause = true;
        EventManager::TriggerEvent(VelkorEvent::PreGame);
        return;
    }
    // Reached in a state not handled above, or while the pause screen lets go after its one press.
    if (phaseSeconds() > MENU_STEP_TIMEOUT_SECONDS) {
        engine::log::error("simulate: the match did not reach the post-game screen");
        finish(1);
    }
}

void MatchSimulator::finish(int _exitCode) {
    // The first outcome stands: a later call can neither change the exit code nor print a second
    // summary.
    if (m_phase == Phase::Done) {
        return;
    }
    m_phase = Phase::Done;
    s_exitCode = _exitCode;
    // A process-wide switch that prepareRun() turns on for headless runs; it must not carry over
    // into what the process does next.
    engine::Unattended::set(false);
    // A failed run prints no summary, so its output ends with the last match that was stored.
    if (_exitCode == 0 && m_out && !replayedMatch) {
        *m_out << summaryLine() << "\n";
        m_out->flush();
    }
    if (engine::Engine* e = engine::Engine::current()) {
        e->quit();
    }
}

void MatchSimulator::onGameStarted() {
    m_inMatch = true;
    // Also clears counts the probes may have added between matches, as onKick(), onBump() and
    // onStun() do not look at m_inMatch.
    m_current = MatchRecord{};
    // With firstMatchNumber 7 and no records yet this is match 7, and the one after it is 8.
    m_current.match = static_cast<int>(m_records.size()) + firstMatchNumber;
    m_matchStart = engine::Time::timePrecise();
    m_matchWallStart = std::chrono::steady_clock::now();
}

void MatchSimulator::onRoundStarted() {
    if (!m_inMatch) {
        return;
    }
    ++m_current.rounds;
    // Probes are attached at the start of each round, to whatever ball and characters exist then.
    // The ball has no seat and gets -1, outside the seat range.
    if (engine::GameObject* ball = PhysicsBall::objectInstance()) {
        SimulationProbe::attach(*ball, -1, *this);
    }
    for (TeamID id : {TeamID::red, TeamID::blue}) {
        if (const Team* team = Teams::get(id)) {
            for (const Player* p : team->players()) {
                if (BaseCharacter* c = p ? p->character() : nullptr) {
                    SimulationProbe::attach(c->gameObject(), p->playerIndex(), *this);
                }
            }
        }
    }
}

void MatchSimulator::onGoal(TeamID _team) {
    if (!m_inMatch) {
        return;
    }
    // The seat is searched across both teams, so a goal for red can name a blue player who was the
    // last to drive into the ball.
    m_current.goals.push_back({rounded(engine::Time::timePrecise() - m_matchStart), _team,
                               seatOf(GoalTracker::lastKicked.get())});
}

void MatchSimulator::onBallOut() {
    if (m_inMatch) {
        ++m_current.ballOuts;
    }
}

// Runs on entering the end-game screen, while the match is still open. onGameEnded() keeps the
// winner noted here because finished is set.
void MatchSimulator::onDecided() {
    if (m_inMatch) {
        m_current.finished = true;
        m_current.winner = VictoryCondition::winner();
    }
}

void MatchSimulator::onGameEnded() {
    // A second end event for the same match would otherwise store it twice.
    if (!m_inMatch) {
        return;
    }
    // Belongs with the push_back below: replaying() works from this flag and the record count, and
    // its number is right only when both have changed.
    m_inMatch = false;
    m_current.red = Scores::getScore(TeamID::red);
    m_current.blue = Scores::getScore(TeamID::blue);
    if (!m_current.finished) {
        // A match that was cut short has no winner, even if one side was ahead.
        m_current.winner = TeamID::none;
    }
    m_current.simulatedSeconds = rounded(engine::Time::timePrecise() - m_matchStart);
    m_current.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_matchWallStart).count();
    m_records.push_back(m_current);
    if (m_out && (!replayedMatch || m_current.match == *replayedMatch)) {
        *m_out << matchLine(m_current, options.seed) << "\n";
        // Flushed per match, so a reader on a pipe gets each line as soon as the match is over.
        m_out->flush();
    }
    if (m_phase == Phase::InMatch) {
        enterPhase(Phase::Leaving); // left the match some other way
    }
}

bool MatchSimulator::replaying() const {
    // The number of the match in play or, between matches, of the one that just ended. With
    // firstMatchNumber 1 and two records, the match in play is 2 + 1 - 0 = 3; once it is stored
    // the sum is 3 + 1 - 1 = 3, so stepLeaving() still recognises it and can finish the run.
    const int number = static_cast<int>(m_records.size()) + firstMatchNumber - (m_inMatch ? 0 : 1);
    return replayedMatch && number == *replayedMatch;
}

std::string MatchSimulator::matchLine(const MatchRecord& _record, std::uint32_t _seed) {
    // Created as an array, so a goalless match prints [] and not null.
    nlohmann::ordered_json goals = nlohmann::ordered_json::array();
    for (const Goal& g : _record.goals) {
        nlohmann::ordered_json seat = nullptr;
        if (g.seat) {
            seat = *g.seat;
        }
        // A list of pairs that each begin with a string becomes a JSON object, here one per goal.
        goals.push_back({{"time", g.time}, {"team", teamOrNull(g.team)}, {"seat", seat}});
    }
    // ordered_json keeps keys in the order they are assigned, so moving these lines changes the
    // output.
    nlohmann::ordered_json line;
    line["match"] = _record.match;
    line["seed"] = _seed;
    line["red"] = _record.red;
    line["blue"] = _record.blue;
    line["winner"] = teamOrNull(_record.winner);
    line["finished"] = _record.finished;
    line["rounds"] = _record.rounds;
    line["ball_outs"] = _record.ballOuts;
    line["goals"] = goals;
    line["kicks"] = _record.kicks;
    line["bumps"] = _record.bumps;
    line["stuns"] = _record.stuns;
    line["simulated_s"] = _record.simulatedSeconds;
    // Finer than the simulated times, since a match can take very little real time.
    line["wall_s"] = rounded(_record.wallSeconds, 1.0e6);
    return line.dump();
}

// Adds up the stored records; a match still being played is not in them.
std::string MatchSimulator::summaryLine() const {
    int finished = 0;
    int redWins = 0;
    int blueWins = 0;
    int goals = 0;
    int rounds = 0;
    int ballOuts = 0;
    int kicks = 0;
    int bumps = 0;
    int stuns = 0;
    double simulated = 0.0;
    double wall = 0.0;
    for (const MatchRecord& r : m_records) {
        finished += r.finished ? 1 : 0;
        // A match without a winner adds to neither side, so the two win counts can sum to less
        // than the number of matches.
        redWins += r.winner == TeamID::red ? 1 : 0;
        blueWins += r.winner == TeamID::blue ? 1 : 0;
        goals += static_cast<int>(r.goals.size());
        rounds += r.rounds;
        ballOuts += r.ballOuts;
        kicks += r.kicks;
        bumps += r.bumps;
        stuns += r.stuns;
        simulated += r.simulatedSeconds;
        wall += r.wallSeconds;
    }
    const double runSimulated = engine::Time::unscaledTimePrecise();
    const double runWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_wallStart).count();
    nlohmann::ordered_json line;
    line["summary"] = true;
    line["seed"] = options.seed;
    line["seats"] = options.seatsText();
    line["goal_limit"] = options.goalLimit;
    line["matches"] = static_cast<int>(m_records.size());
    line["finished"] = finished;
    line["unfinished"] = static_cast<int>(m_records.size()) - finished;
    line["red_wins"] = redWins;
    line["blue_wins"] = blueWins;
    line["goals"] = goals;
    line["rounds"] = rounds;
    line["ball_outs"] = ballOuts;
    line["kicks"] = kicks;
    line["bumps"] = bumps;
    line["stuns"] = stuns;
    // Rounded again, because adding many decimal fractions in binary leaves tiny remainders.
    line["simulated_s"] = rounded(simulated);
    line["wall_s"] = rounded(wall, 1.0e6);
    // The whole run, start-up and menus included.
    line["run_simulated_s"] = rounded(runSimulated);
    line["run_wall_s"] = rounded(runWall, 1.0e6);
    // Simulated seconds per real second, as a whole number: 3600 simulated in 8 real ones gives
    // 450. The zero check avoids an infinity or NaN, which JSON cannot hold.
    line["speed"] = runWall > 0.0 ? std::round(runSimulated / runWall) : 0.0;
    return line.dump();
}
