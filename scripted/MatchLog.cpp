/*
 * Turns a match log into bytes and back. encode writes a mark, the format number, the header, the
 * early frame runs, the frames with their events and the outcome, then a CRC-32 of all that.
 * decode checks size, mark, format and checksum before it reads the parts in the same order
 * through one Reader, whose first error decides the result. Writer and Reader calls have to stay
 * in step: a field added, moved or resized on one side needs the same change on the other, and
 * older logs then no longer fit the format number.
 */
#include "scripted/MatchLog.h"

#include "app/VelkorEvent.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

// An array of single characters, so no closing zero is written to the file.
constexpr std::array<char, 8> MAGIC{'B', 'B', 'M', 'A', 'T', 'C', 'H', '1'};

// Each frame starts with one byte: the low four bits are the buttons, the next two say whether a
// time step and events follow, and the top two must be zero. For example 0x13 means buttons 0 and
// 1 are down and a time step follows.
constexpr std::uint8_t BUTTON_BITS = 0x0F;
constexpr std::uint8_t HAS_TIME_STEP = 0x10;
constexpr std::uint8_t HAS_EVENTS = 0x20;
constexpr std::uint8_t UNUSED_BITS = 0xC0;

// The longest time step a frame may carry; the engine clamps to a third of a second.
constexpr double MAX_TIME_STEP = 1.0;

// zlib takes the length as a uInt, which can be narrower than size_t, so long input is fed in
// pieces of at most 2^30 bytes. The running value is passed on, which gives the same result as one
// call over everything.
std::uint32_t checksum(std::span<const std::uint8_t> _bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    std::size_t done = 0;
    while (done < _bytes.size()) {
        const auto chunk = static_cast<uInt>(std::min<std::size_t>(_bytes.size() - done, 1u << 30));
        crc = crc32(crc, _bytes.data() + done, chunk);
        done += chunk;
    }
    return static_cast<std::uint32_t>(crc);
}

// Appends values to a growing byte buffer with no padding or type marks, so the reader has to know
// the order. Floats go out as their bit patterns and come back exactly equal, where decimal text
// might round them.
class Writer {
public:
    void u8(std::uint8_t _v) { m_out.push_back(_v); }
    void u16(std::uint16_t _v) { little(_v, 2); }
    void u32(std::uint32_t _v) { little(_v, 4); }
    void i32(std::int32_t _v) { u32(static_cast<std::uint32_t>(_v)); }
    void f32(float _v) { u32(std::bit_cast<std::uint32_t>(_v)); }
    void f64(double _v) { little(std::bit_cast<std::uint64_t>(_v), 8); }
    void bytes(const void* _data, std::size_t _n) {
        const auto* p = static_cast<const std::uint8_t*>(_data);
        m_out.insert(m_out.end(), p, p + _n);
    }
    // Not const, because encode takes the checksum from this buffer and then moves it out.
    std::vector<std::uint8_t>& out() { return m_out; }

private:
    // Lowest byte first, whatever the machine's own order: the 16-bit value 0x0102 is written as
    // 02 01.
    void little(std::uint64_t _v, int _n) {
        for (int i = 0; i < _n; ++i) {
            m_out.push_back(static_cast<std::uint8_t>(_v >> (8 * i)));
        }
    }
    std::vector<std::uint8_t> m_out;
};

// Reads with bounds; the first problem sticks and every later read gives zero.
class Reader {
public:
    // Keeps a view and no copy, so the bytes must outlive the reader.
    explicit Reader(std::span<const std::uint8_t> _bytes) : m_bytes(_bytes) {}

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    std::size_t left() const { return m_bytes.size() - m_at; }
    // A later message is dropped, because once reading has gone wrong the following complaints are
    // mostly consequences of the first.
    void fail(std::string _why) {
        if (m_error.empty()) {
            m_error = std::move(_why);
        }
    }

    std::uint8_t u8() { return static_cast<std::uint8_t>(little(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(little(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(little(4)); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32() { return std::bit_cast<float>(u32()); }
    double f64() { return std::bit_cast<double>(little(8)); }
    // On failure the target is left as it was. The copy starts at m_at - _n because take has
    // already moved past the bytes.
    bool bytes(void* _to, std::size_t _n) {
        if (!take(_n)) {
            return false;
        }
        std::memcpy(_to, m_bytes.data() + m_at - _n, _n);
        return true;
    }

private:
    // Claims the next _n bytes, or fails without moving. Comparing with left() instead of adding
    // to m_at cannot overflow, and it keeps m_at within the span, so left() cannot wrap either.
    bool take(std::size_t _n) {
        if (!ok()) {
            return false;
        }
        if (left() < _n) {
            fail("it ends too early (truncated)");
            return false;
        }
        m_at += _n;
        return true;
    }
    std::uint64_t little(int _n) {
        if (!take(static_cast<std::size_t>(_n))) {
            return 0;
        }
        std::uint64_t v = 0;
        for (int i = 0; i < _n; ++i) {
            // Each byte is widened to 64 bits before the shift; as an int it could not be moved up
            // by as much as 56 bits.
            v |= std::uint64_t{m_bytes[m_at - static_cast<std::size_t>(_n) + static_cast<std::size_t>(i)]} << (8 * i);
        }
        return v;
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
    std::string m_error;
};

// Refuses NaN and infinity as well as negative or overlong steps. Zero is allowed.
bool goodTimeStep(double _seconds) { return std::isfinite(_seconds) && _seconds >= 0.0 && _seconds <= MAX_TIME_STEP; }

// Reads the fixed fields in one go and judges most of them afterwards. Reads after an error give
// zero and fail keeps the first message, so the code can run on without checking each field.
void readHeader(Reader& in, MatchLog& log) {
    const std::uint8_t idLength = in.u8();
    if (in.ok() && (idLength == 0 || idLength > MatchLog::MAX_BUILD_ID)) {
        in.fail("its build id has a bad length (" + std::to_string(idLength) + ")");
    }
    // After a bad length the id becomes empty, and the read below then asks for no bytes.
    log.buildId.assign(in.ok() ? idLength : 0, '\0');
    in.bytes(log.buildId.data(), log.buildId.size());
    const std::uint8_t origin = in.u8();
    if (in.ok() && origin > static_cast<std::uint8_t>(MatchLog::Origin::seatScreen)) {
        in.fail("it names an unknown kind of match (" + std::to_string(origin) + ")");
    }
    log.origin = static_cast<MatchLog::Origin>(origin);
    log.seed = in.u32();
    log.match = in.u32();
    for (std::uint32_t& word : log.randomState) {
        word = in.u32();
    }
    for (std::uint32_t& word : log.runRandomState) {
        word = in.u32();
    }
    log.physicsCarry = in.f64();
    log.physicsStep = in.f32();
    log.goalLimit = in.u16();
    for (std::uint8_t& seat : log.seats) {
        seat = in.u8();
    }
    log.maxMatchSeconds = in.f64();
    log.kickoff = in.u32();
    log.gameStarts = in.i32();
    // The zeros of a failed read say nothing about the file, so they are not judged.
    if (!in.ok()) {
        return;
    }
    if (!(std::isfinite(log.maxMatchSeconds) && log.maxMatchSeconds > 0.0)) {
        in.fail("its longest match is not a sane length");
    }
    if (log.match < 1) {
        in.fail("its match number is 0");
    }
    if (log.gameStarts < 0) {
        in.fail("its count of game starts is negative");
    }
    // A late kick-off is accepted only for a log from the seat screen, which starts at the run's
    // first frame.
    if (log.kickoff != 0 && log.origin != MatchLog::Origin::seatScreen) {
        in.fail("it kicks off late but does not start at the run's first frame");
    }
    if (log.randomState == std::array<std::uint32_t, 4>{} || log.runRandomState == std::array<std::uint32_t, 4>{}) {
        in.fail("its random state is all zero");
    }
    if (!(std::isfinite(log.physicsStep) && log.physicsStep > 0.0f && log.physicsStep <= 1.0f)) {
        in.fail("its physics step is not a sane length");
    }
    // The carry may equal a whole step but not exceed it. The step itself has been checked just
    // above.
    if (!(std::isfinite(log.physicsCarry) && log.physicsCarry >= 0.0 && log.physicsCarry <= log.physicsStep)) {
        in.fail("its carried physics time is out of range");
    }
    if (log.goalLimit < 1 || log.goalLimit > 100) {
        in.fail("its goal limit " + std::to_string(log.goalLimit) + " is not 1 to 100");
    }
    // Seat kind 0 counts as nobody; at least one seat must hold something else.
    bool anyone = false;
    for (std::uint8_t seat : log.seats) {
        if (seat >= MatchLog::SEAT_KIND_COUNT) {
            in.fail("it names an unknown seat kind (" + std::to_string(seat) + ")");
        }
        anyone = anyone || seat != 0;
    }
    if (!anyone) {
        in.fail("nobody sits in it");
    }
}

// Called only when the frame's flag announces events, so a count of 0 is an error too. Events go
// into one flat list for the whole log; frames are read in rising order, so the list is sorted by
// frame, as encode needs it.
void readEvents(Reader& in, MatchLog& log, std::uint32_t _frame) {
    const std::uint8_t count = in.u8();
    if (in.ok() && (count == 0 || count > MatchLog::MAX_EVENTS_PER_FRAME)) {
        in.fail("frame " + std::to_string(_frame) + " has a bad event count (" + std::to_string(count) + ")");
    }
    for (std::uint8_t i = 0; in.ok() && i < count; ++i) {
        MatchLog::Event e;
        e.frame = _frame;
        const std::uint8_t kind = in.u8();
        // The number is cast before it is checked; a kind that matches no case ends in default and
        // fails there.
        e.kind = static_cast<MatchLog::Event::Kind>(kind);
        switch (e.kind) {
        case MatchLog::Event::Kind::command:
            e.value = in.i32();
            if (in.ok() && !MatchLog::isRecordedCommand(e.value)) {
                in.fail("frame " + std::to_string(_frame) + " raises command " + std::to_string(e.value) +
                        ", which no player raises");
            }
            break;
        // These kinds have no value in the file, so nothing more is read for them.
        case MatchLog::Event::Kind::suspend:
        case MatchLog::Event::Kind::skipShow:
        case MatchLog::Event::Kind::playPress: break;
        case MatchLog::Event::Kind::goalReplay:
            e.value = in.u8();
            if (in.ok() && e.value > 1) {
                in.fail("frame " + std::to_string(_frame) + " asks for the goal replay in an unknown way");
            }
            break;
        case MatchLog::Event::Kind::takeOver:
        case MatchLog::Event::Kind::seatPress:
        case MatchLog::Event::Kind::computerSwitch:
            // A seat index, counted from 0, so SEAT_COUNT itself is already out of range.
            e.value = in.u8();
            if (in.ok() && e.value >= MatchLog::SEAT_COUNT) {
                in.fail("frame " + std::to_string(_frame) + " names seat " + std::to_string(e.value));
            }
            break;
        default:
            if (in.ok()) {
                in.fail("frame " + std::to_string(_frame) + " has an unknown event (" + std::to_string(kind) + ")");
            }
        }
        if (in.ok()) {
            log.events.push_back(e);
        }
    }
}

void readPrelude(Reader& in, MatchLog& log) {
    const std::uint32_t runs = in.u32();
    if (!in.ok()) {
        return;
    }
    // A run takes 12 bytes, 4 for its count and 8 for its time step, so 100 runs need at least
    // 1200 bytes more. The check stands before reserve, so that a wrong count cannot ask for a
    // huge block of memory.
    if (runs > MatchLog::MAX_FRAMES || std::size_t{runs} * 12 > in.left()) {
        in.fail("its count of early frame runs " + std::to_string(runs) + " does not fit the file");
        return;
    }
    log.prelude.reserve(runs);
    // 64 bits wide, because the 32-bit counts of several runs could wrap around and slip under the
    // limit.
    std::uint64_t frames = 0;
    for (std::uint32_t i = 0; in.ok() && i < runs; ++i) {
        MatchLog::Run run;
        run.frames = in.u32();
        run.deltaTime = in.f64();
        frames += run.frames;
        if (in.ok() && (run.frames == 0 || frames > MatchLog::MAX_FRAMES || !goodTimeStep(run.deltaTime))) {
            in.fail("its early frames are out of range");
        }
        log.prelude.push_back(run);
    }
}

void readFrames(Reader& in, MatchLog& log) {
    const std::uint32_t count = in.u32();
    if (!in.ok()) {
        return;
    }
    // Every frame takes at least one byte, so a count beyond what is left is a lie.
    if (count == 0 || count > MatchLog::MAX_FRAMES || count > in.left()) {
        in.fail("its frame count " + std::to_string(count) + " does not fit the file");
        return;
    }
    log.frames.reserve(count);
    // Carries the last time step over to frames that do not bring their own. With steps a, a, b
    // the file holds a at frame 0 and b at frame 2, and frame 1 gets a from here. Frame 0 has
    // nothing to inherit, so it must bring one.
    double step = 0.0;
    for (std::uint32_t f = 0; in.ok() && f < count; ++f) {
        const std::uint8_t flags = in.u8();
        if (!in.ok()) {
            break;
        }
        if ((flags & UNUSED_BITS) != 0) {
            in.fail("frame " + std::to_string(f) + " has unknown flags");
            break;
        }
        if (flags & HAS_TIME_STEP) {
            step = in.f64();
            if (in.ok() && !goodTimeStep(step)) {
                in.fail("frame " + std::to_string(f) + " has a bad time step");
            }
        } else if (f == 0) {
            in.fail("its first frame has no time step");
        }
        if (flags & HAS_EVENTS) {
            // The events stand after the time step and before the next frame's flags, just as
            // encode writes them.
            readEvents(in, log, f);
        }
        log.frames.push_back({step, static_cast<std::uint8_t>(flags & BUTTON_BITS)});
    }
}

// Has to run after readFrames, because a goal's frame is checked against the number of frames
// read.
void readOutcome(Reader& in, MatchLog& log) {
    MatchLog::Outcome& o = log.outcome;
    o.red = in.u16();
    o.blue = in.u16();
    const std::uint16_t goals = in.u16();
    if (!in.ok()) {
        return;
    }
    // A goal takes 5 bytes, 4 for the frame and 1 for the team; as with the runs, this is checked
    // before memory is reserved.
    if (goals > MatchLog::MAX_GOALS || std::size_t{goals} * 5 > in.left()) {
        in.fail("its goal count " + std::to_string(goals) + " does not fit the file");
        return;
    }
    o.goals.reserve(goals);
    for (std::uint16_t i = 0; in.ok() && i < goals; ++i) {
        MatchLog::Goal g;
        g.frame = in.u32();
        g.team = in.u8();
        if (in.ok() && (g.frame >= log.frames.size() || (g.team != 1 && g.team != 2))) {
            in.fail("goal " + std::to_string(i + 1) + " is out of range");
        }
        o.goals.push_back(g);
    }
    o.present = in.u8();
    // Only the low five bits may be set.
    if (in.ok() && (o.present & ~0x1Fu) != 0) {
        in.fail("its final positions name unknown objects");
    }
    // The positions are read whatever the bits in present say, since encode writes them all too.
    for (auto& position : o.positions) {
        for (float& axis : position) {
            axis = in.f32();
            if (in.ok() && !std::isfinite(axis)) {
                in.fail("a final position is not a number");
            }
        }
    }
}

} // namespace

// Decides which command numbers a log may hold; readEvents refuses the others. A new event in the
// enum needs a case here before logs with it can be read.
bool MatchLog::isRecordedCommand(std::int32_t _value) {
    switch (static_cast<VelkorEvent>(_value)) {
    case VelkorEvent::Default:
    case VelkorEvent::Back:
    case VelkorEvent::Forward:
    case VelkorEvent::Foo:
    case VelkorEvent::Bar:
    case VelkorEvent::PreGame:
    case VelkorEvent::Options:
    case VelkorEvent::Play:
    case VelkorEvent::Pause:
    case VelkorEvent::PostGame:
    case VelkorEvent::Tutorial:
    case VelkorEvent::PlayerDeath: return true;
    // The state machine's own notices follow from the commands; they are never recorded.
    case VelkorEvent::InitiateStateChange:
    case VelkorEvent::StateChangeComplete: return false;
    }
    // Reached by numbers that are no event at all, which a file can well contain.
    return false;
}

// Writes what the log holds and does not check it: it shortens what is too long, but a value out
// of range is left for decode to refuse.
std::vector<std::uint8_t> MatchLog::encode() const {
    Writer w;
    w.bytes(MAGIC.data(), MAGIC.size());
    w.u16(FORMAT);
    // Cut to the longest id that decode accepts. An empty id is written as length 0, which decode
    // refuses.
    const std::size_t idLength = std::min(buildId.size(), MAX_BUILD_ID);
    w.u8(static_cast<std::uint8_t>(idLength));
    w.bytes(buildId.data(), idLength);
    w.u8(static_cast<std::uint8_t>(origin));
    w.u32(seed);
    w.u32(match);
    for (std::uint32_t word : randomState) {
        w.u32(word);
    }
    for (std::uint32_t word : runRandomState) {
        w.u32(word);
    }
    w.f64(physicsCarry);
    w.f32(physicsStep);
    w.u16(goalLimit);
    for (std::uint8_t seat : seats) {
        w.u8(seat);
    }
    w.f64(maxMatchSeconds);
    w.u32(kickoff);
    w.i32(gameStarts);
    w.u32(static_cast<std::uint32_t>(prelude.size()));
    for (const Run& run : prelude) {
        w.u32(run.frames);
        w.f64(run.deltaTime);
    }
    w.u32(static_cast<std::uint32_t>(frames.size()));
    // Marks the first event not yet written and only moves forward, so events must be sorted by
    // frame. With events at frames 0, 0 and 3, frame 0 writes two and moves this to 2, frames 1
    // and 2 write none, and frame 3 writes the last.
    std::size_t nextEvent = 0;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const Frame& frame = frames[f];
        std::size_t eventsHere = 0;
        while (nextEvent + eventsHere < events.size() && events[nextEvent + eventsHere].frame == f) {
            ++eventsHere;
        }
        eventsHere = std::min(eventsHere, MAX_EVENTS_PER_FRAME);
        // An exact comparison is right here: a repeated step costs no bytes, and the smallest
        // difference is still stored. A frame with the same step and no events takes one byte
        // instead of nine.
        const bool newStep = f == 0 || frame.deltaTime != frames[f - 1].deltaTime;
        w.u8(static_cast<std::uint8_t>((frame.buttons & BUTTON_BITS) | (newStep ? HAS_TIME_STEP : 0) |
                                       (eventsHere > 0 ? HAS_EVENTS : 0)));
        if (newStep) {
            w.f64(frame.deltaTime);
        }
        if (eventsHere > 0) {
            w.u8(static_cast<std::uint8_t>(eventsHere));
            for (std::size_t i = 0; i < eventsHere; ++i) {
                const Event& e = events[nextEvent + i];
                w.u8(static_cast<std::uint8_t>(e.kind));
                // The size of the value depends on the kind: four bytes for a command, one for the
                // kinds below, none for the others. readEvents has to make the same choice, or
                // everything after the event is read wrongly.
                if (e.kind == Event::Kind::command) {
                    w.i32(e.value);
                } else if (e.kind == Event::Kind::takeOver || e.kind == Event::Kind::goalReplay ||
                           e.kind == Event::Kind::seatPress || e.kind == Event::Kind::computerSwitch) {
                    w.u8(static_cast<std::uint8_t>(e.value));
                }
            }
        }
        // Events of one frame beyond the limit are dropped; a frame never holds that many.
        while (nextEvent < events.size() && events[nextEvent].frame <= f) {
            ++nextEvent;
        }
    }
    w.u16(outcome.red);
    w.u16(outcome.blue);
    // Goals past the limit are left out, so the count always matches the entries that follow and
    // decode accepts it.
    const std::size_t goals = std::min(outcome.goals.size(), MAX_GOALS);
    w.u16(static_cast<std::uint16_t>(goals));
    for (std::size_t i = 0; i < goals; ++i) {
        w.u32(outcome.goals[i].frame);
        w.u8(outcome.goals[i].team);
    }
    w.u8(outcome.present);
    for (const auto& position : outcome.positions) {
        for (float axis : position) {
            w.f32(axis);
        }
    }
    // The checksum is worked out before u32 appends it, so it covers everything from the mark on
    // but not itself.
    w.u32(checksum(w.out()));
    // out() returns a reference, so without the move the whole buffer would be copied.
    return std::move(w.out());
}

// Gives the log, or nothing and a reason in error; on success error is left alone. The reasons are
// written to follow the name of the file, as in "it is damaged".
std::optional<MatchLog> MatchLog::decode(std::span<const std::uint8_t> _bytes, std::string& error) {
    if (_bytes.size() > MAX_BYTES) {
        error = "it is too large to be a match log";
        return std::nullopt;
    }
    if (_bytes.size() < MAGIC.size() || std::memcmp(_bytes.data(), MAGIC.data(), MAGIC.size()) != 0) {
        error = "it is not a match log";
        return std::nullopt;
    }
    // The format is read before the checksum is tested, so a log in another format is reported as
    // that and not as damaged.
    Reader head(_bytes.subspan(MAGIC.size()));
    const std::uint16_t format = head.u16();
    if (!head.ok()) {
        error = head.error();
        return std::nullopt;
    }
    if (format != FORMAT) {
        error = "it is in log format " + std::to_string(format) + "; this game reads format " + std::to_string(FORMAT);
        return std::nullopt;
    }
    // 14 bytes at least: 8 for the mark, 2 for the format, 4 for the checksum. Below that, taking
    // off the checksum and skipping the start would reach outside the span.
    if (_bytes.size() < MAGIC.size() + 2 + 4) {
        error = "it ends too early (truncated)";
        return std::nullopt;
    }
    const std::span<const std::uint8_t> body = _bytes.first(_bytes.size() - 4);
    Reader tail(_bytes.last(4));
    if (tail.u32() != checksum(body)) {
        error = "it is damaged or truncated (its checksum does not match)";
        return std::nullopt;
    }
    // The body ends before the checksum, so no field can be read out of those last four bytes.
    Reader in(body.subspan(MAGIC.size() + 2));
    MatchLog log;
    // The order is the file's order. After an error the remaining calls do no harm: their reads
    // give zero and they return without adding to the message.
    readHeader(in, log);
    readPrelude(in, log);
    readFrames(in, log);
    // Checked here and not in readHeader, because the number of frames is known only now. A
    // kick-off at frame 10 needs at least 11 frames.
    if (in.ok() && log.kickoff >= log.frames.size()) {
        in.fail("it kicks off after its last frame");
    }
    if (in.ok() && log.origin == MatchLog::Origin::seatScreen && !log.prelude.empty()) {
        in.fail("it starts at the run's first frame and has early frames too");
    }
    readOutcome(in, log);
    // Bytes left over mean that the counts and the content disagree, even though the checksum
    // fits.
    if (in.ok() && in.left() != 0) {
        in.fail("it has " + std::to_string(in.left()) + " bytes too many");
    }
    if (!in.ok()) {
        error = in.error();
        return std::nullopt;
    }
    return log;
}
