/*
 * Plays the winner banner each time the object is enabled, reading the result from
 * VictoryCondition, so the winner has to be settled before that. Enabling writes the name, asks
 * for the cup, starts the growth and leaves a routine waiting to add the second line; disabling
 * undoes the cup and the wait.
 */
#include "presentation/VictoryText.h"

#include "match/VictoryCondition.h"
#include "presentation/CupDisplay.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTweens.h"

BB_REGISTER_COMPONENT(VictoryText)

void VictoryText::describe(engine::FieldVisitor& f) {
    f.field("label", _label);
    f.field("tweenInDuration", tweenInDuration);
}

void VictoryText::onEnable() {
    engine::UiLabel* banner = _label.get();
    // Leaving here keeps the label's old text and starts neither cup nor routine.
    if (!banner || VictoryCondition::winner() == TeamID::none) {
        return;
    }
    if (VictoryCondition::winner() == TeamID::red) {
        banner->color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
        banner->setText(red);
    } else {
        banner->setText(blue);
        banner->color = engine::Color(0.0f, 0.0f, 1.0f, 1.0f);
    }
    CupDisplay::show();
    engine::GameObject& object = banner->gameObject();
    // Scale zero has to be set before the tween begins, so that the banner grows from nothing to
    // full size.
    object.transform().setLocalScale(glm::vec3(0.0f));
    engine::UiTweenScale* grow = engine::UiTweenScale::begin(object, tweenInDuration, glm::vec3(1.0f));
    grow->method = engine::UiEase::EaseIn;
    m_pending = startRoutine(addWins());
}

engine::Routine VictoryText::addWins() {
    co_await engine::wait::realSeconds(1.0f); // the post-game screen runs on real time
    // Fetched again after the wait, since the label may have gone in that second. "RED" becomes
    // "RED\nWINS".
    if (engine::UiLabel* banner = _label.get()) {
        banner->setText(banner->text + winner);
    }
}

void VictoryText::onDisable() {
    CupDisplay::hide();
    // Without this a banner hidden within the second could still get its suffix, and a quick
    // re-enable could get it twice.
    stopRoutine(m_pending);
}
