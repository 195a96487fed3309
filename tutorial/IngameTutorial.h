#pragma once
// The round banner: at a match start two labels cross the screen with the goal limit ("First to
// 5 wins"), before every later round with "READY!"; it goes three seconds (game time) later, and
// at once when the match ends.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <glm/vec3.hpp>

#include <vector>

class InGameTutorialTween;

class IngameTutorial : public engine::Component {
public:
    static constexpr float tutorialLength = 2.5f;
    static constexpr float BANNER_SECONDS = 3.0f;
    static constexpr glm::vec3 START_POSITION{-1100.0f, -200.0f, 0.0f};
    static constexpr glm::vec3 END_POSITION{1100.0f, -200.0f, 0.0f};

    static inline glm::vec3 startPosition = START_POSITION;
    static inline glm::vec3 endPosition = END_POSITION;
    static inline bool startGameTween = true;

    engine::Ref<engine::GameObject> tweenLabelsRoot;
    std::vector<engine::Ref<InGameTutorialTween>> tweens;

    void showGameStart();
    void showRoundStart();
    void hide();
    bool isShowing() const;

    void awake() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "IngameTutorial"; }

private:
    void show();
    void deactivateLabels();
    engine::Routine bannerRoutine();

    engine::RoutineHandle m_routine;
};
