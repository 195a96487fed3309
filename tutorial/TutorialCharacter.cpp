/*
 * Builds a private team and player in awake, puts a character model on the object and then
 * animates it by hand. The owner calls press and release in turn; each only sets a target and a
 * flag, and update does the interpolation. Running and turning share one elapsed counter, which
 * works because press and release leave just one of the two flags set.
 */
#include "tutorial/TutorialCharacter.h"

#include "match/Player.h"
#include "match/Team.h"
#include "presentation/CharacterOutfit.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>

BB_REGISTER_COMPONENT(TutorialCharacter)

namespace {
constexpr const char* VISUAL_PART = "Visual";

// Progress is held between 0 and 1, so a finished movement rests at its end for as long as its
// flag stays set. Without a curve the progress is linear.
float curved(const AnimationCurve& _curve, float _t) {
    const float t = std::clamp(_t, 0.0f, 1.0f);
    return _curve.empty() ? t : _curve.evaluate(t);
}
} // namespace

// Defined here and not in the header, where Team is only declared: the unique_ptr needs the
// complete type to delete it.
TutorialCharacter::TutorialCharacter() = default;
TutorialCharacter::~TutorialCharacter() = default;

Player* TutorialCharacter::player() const { return m_player.get(); }

engine::Transform& TutorialCharacter::turningPart() {
    engine::GameObject* part = rotateTransform.get();
    return part ? part->transform() : transform();
}

void TutorialCharacter::awake() {
    runningHash = engine::Animator::stringToHash("Running");
    toRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    m_team = std::make_unique<Team>(myTeam);
    Player* p = gameObject().addComponent<Player>();
    // A demonstration, not a seat: whatever the match does, this player stays out of it.
    p->keepOutOfMatches();
    p->setup(0);
    m_player = p;
    m_team->addPlayer(p);
    // The pair starts reversed because release swaps it before turning: the first release turns
    // from 0 to 180 degrees, the second from 180 back to 0.
    fromRotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // Must come before the animator is used below, since the worn look may supply it.
    wearLook();
    gameObject().addComponent<CharacterOutfit>()->Setup(p);
    if (engine::Animator* a = animator.get()) {
        a->setBool(runningHash, false);
    }
}

void TutorialCharacter::wearLook() {
    if (look.empty()) {
        return;
    }
    const engine::Template* tpl = engine::Resources::load(look);
    engine::GameObject* visual = tpl ? tpl->root()->findChild(VISUAL_PART) : nullptr;
    if (!visual) {
        engine::log::warning("TutorialCharacter: no " + std::string(VISUAL_PART) + " in " + look +
                             "; the demonstration runs unseen");
        return;
    }
    // Hung under the turning part so that it turns along. An animator already set in the scene
    // data is kept.
    engine::GameObject* worn = engine::instantiate(*visual, &turningPart());
    if (worn && !animator) {
        animator = worn->getComponentInChildren<engine::Animator>();
    }
}

void TutorialCharacter::press() {
    if (engine::Animator* a = animator.get()) {
        a->setBool(runningHash, true);
    }
    changeDirection();
    moving = true;
    rotating = false;
}

// Starts from wherever the character stands, so a run cut short continues without a jump.
// movingForward begins false, so the first press heads for forwardPosition and the second for
// backwardPosition.
void TutorialCharacter::changeDirection() {
    elapsed = 0.0f;
    targetStart = transform().localPosition();
    const bool wasMovingForward = movingForward;
    movingForward = !movingForward;
    targetEnd = wasMovingForward ? backwardPosition : forwardPosition;
}

void TutorialCharacter::release() {
    if (engine::Animator* a = animator.get()) {
        a->setBool(runningHash, false);
    }
    moving = false;
    rotating = true;
    elapsed = 0.0f;
    std::swap(fromRotation, toRotation);
}

void TutorialCharacter::update() {
    if (moving) {
        elapsed += engine::Time::deltaTime();
        // One second into a two-second run gives 0.5, halfway if there is no curve. A duration of
        // zero goes straight to the end instead of dividing by it.
        const float f = curved(moveCurve, moveDuration > 0.0f ? elapsed / moveDuration : 1.0f);
        transform().setLocalPosition(targetStart + (targetEnd - targetStart) * f);
    }
    if (rotating) {
        elapsed += engine::Time::deltaTime();
        const float f = curved(rotateCurve, rotateDuration > 0.0f ? elapsed / rotateDuration : 1.0f);
        turningPart().setLocalRotation(glm::slerp(fromRotation, toRotation, f));
    }
}

void TutorialCharacter::describe(engine::FieldVisitor& f) {
    f.field("animator", animator);
    f.field("myTeam", myTeam);
    f.field("look", look);
    f.field("forwardPosition", forwardPosition);
    f.field("backwardPosition", backwardPosition);
    f.field("rotateTransform", rotateTransform);
    // The curve passes through the visitor as JSON, and whatever the visitor leaves there is
    // parsed back into the curve.
    nlohmann::json move = moveCurve.toJson();
    f.field("moveCurve", move);
    moveCurve = AnimationCurve::fromJson(move, "TutorialCharacter.moveCurve");
    nlohmann::json rotate = rotateCurve.toJson();
    f.field("rotateCurve", rotate);
    rotateCurve = AnimationCurve::fromJson(rotate, "TutorialCharacter.rotateCurve");
}
