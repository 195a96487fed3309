#pragma once
// `bumpball --quick-match SEATS`: skips the pre-game screen. Once start-up is done and the pitch
// is up, joins the seats named in SEATS (one entry per seat 0 to 3: human, ai or empty, for
// example "human,ai,empty,empty"; missing entries are empty) through their seat controls and
// presses Play as the play disc does.
#include "scripted/SeatPlan.h"

#include "engine/core/Component.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class RunOptions;
}

struct QuickMatchSpec {
    SeatPlan seats{SeatKind::empty, SeatKind::empty, SeatKind::empty, SeatKind::empty};

    bool anyJoined() const;
    // nullopt with a reason in `error` for a spec that is malformed or joins no seat.
    static std::optional<QuickMatchSpec> parse(std::string_view _text, std::string& error);
};

class QuickMatch : public engine::Component {
public:
    QuickMatchSpec spec;

    // Adds --quick-match SEATS; a bad seat list is refused with its reason on `err` (exit code 2).
    static void addOption(engine::RunOptions& _options);
    // The seat list given on the command line, if any.
    static const std::optional<QuickMatchSpec>& requested() { return s_requested; }
    static void setRequested(std::optional<QuickMatchSpec> _spec) { s_requested = std::move(_spec); }
    // Starts waiting for the game to be up (an object that survives scene loads). Does nothing
    // when no quick match was asked for.
    static void armIfRequested();
    static QuickMatch* arm(const QuickMatchSpec& _spec);

    // Start-up finished, the state tree is live, the match controller has started and the pitch
    // has a spawn marker for every seat.
    static bool isGameReady();
    // Joins the seats and presses Play.
    void begin();

    void update() override;
    std::string_view typeName() const override { return "QuickMatch"; }

private:
    static constexpr int WAIT_WARNING_FRAMES = 600;
    int m_framesWaited = 0;
    bool m_begun = false;
    static inline std::optional<QuickMatchSpec> s_requested;
};
