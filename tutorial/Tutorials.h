#pragma once
// The first-run tutorial's manager, one in the tutorial scene. Whether the tutorial comes before
// a match depends only on the app's start count: on the first run after installation, once per
// run. Loading the tutorial scene (automatically or on request) uses that one showing up.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <vector>

class Tutorial;

class Tutorials : public engine::Component {
public:
    // Players may continue this long after the tutorial scene started.
    static constexpr float MINIMUM_SHOWING_SECONDS = 6.0f;

    static inline bool tutorialsEnabled = true;
    static inline bool redirectToGame = true;
    static inline engine::Event<> tutorialLoadedEvent;
    static inline engine::Event<> minimumTimePassed;

    // The demonstrations, by index.
    std::vector<engine::Ref<Tutorial>> tutorials;

    // The live manager; none while the tutorial scene is not loaded.
    static Tutorials* instance() { return s_instance.get(); }

    // Asked when play is requested, just before the seat screen chooses between the tutorial and
    // the match: on the first run (start count 1), while no tutorial was shown yet, both flags
    // stay set; otherwise both are cleared. The tutorial then comes first only if
    // tutorialsEnabled is still set and a team has a human player.
    static void checkFirstRunTutorial();
    // The seat screen's question on play: checks the first run, then whether a team has a human.
    static bool tutorialBeforePlay();
    // The live manager's demonstration at that index; none without one.
    static Tutorial* getTutorial(int _index);

    void awake() override;
    void start() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "Tutorials"; }

    static inline engine::Ref<Tutorials> s_instance;

private:
    engine::Routine minimumShowing();
};
