/*
 * Cycles through the store badges with a coroutine and opens the link that belongs to the current
 * one. The shared `index` ties it together: the tweens, the tap handler and the cycle all read it.
 * awake() hides the badges, start() picks the first one a frame later, and enableStep() starts the
 * cycle then and on each later enable.
 */
#include "services/StorePromoBadges.h"

#include "services/OpenWindowScript.h"
#include "services/StoreLinks.h"
#include "uikit/VelkorUITween.h"
#include "util/VelkorYielders.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/ui/UiMethods.h"

BB_REGISTER_COMPONENT(StorePromoBadges)
BB_REGISTER_UI_METHOD(StorePromoBadges, openURL_UI)

VelkorUITween* StorePromoBadges::badge(int _index) const {
    if (_index < 0 || _index >= static_cast<int>(badgeTweeners.size())) {
        return nullptr;
    }
    return badgeTweeners[static_cast<std::size_t>(_index)].get();
}

// Callers pass the current index; the badge at `index` is the one that moves.
void StorePromoBadges::show(int /*_index*/) {
    if (VelkorUITween* b = badge(index)) {
        b->tweenIn();
    }
}

void StorePromoBadges::hide(int /*_index*/) {
    if (VelkorUITween* b = badge(index)) {
        b->tweenOut();
    }
}

void StorePromoBadges::hideAllImmediate() {
    // Only the order of the calls is reversed; each badge present ends up hidden without a tween.
    for (auto it = badgeTweeners.rbegin(); it != badgeTweeners.rend(); ++it) {
        if (VelkorUITween* b = it->get()) {
            b->setOutImmediately();
        }
    }
}

void StorePromoBadges::openURL_UI() {
    const std::string link = StoreLinks::linkFor(index);
    if (link.empty()) {
        return;
    }
    if (OpenWindowScript* tool = urlTool.get()) {
        tool->openLink(link);
    }
}

void StorePromoBadges::awake() { hideAllImmediate(); }

void StorePromoBadges::start() { startRoutine(chooseFirstBadge()); }

engine::Routine StorePromoBadges::chooseFirstBadge() {
    // onEnable() does nothing while `index` is still -1, so this routine makes the first call that
    // starts the cycle.
    co_await engine::wait::nextFrame();
    // With no badges `index` stays as it was; at -1 it keeps enableStep() from starting a cycle
    // whose modulo would divide by zero.
    if (badgeTweeners.empty()) {
        co_return;
    }
    index = engine::Random::range(0, static_cast<int>(badgeTweeners.size()));
    enableStep();
}

void StorePromoBadges::onEnable() { enableStep(); }

void StorePromoBadges::enableStep() {
    if (index < 0) {
        return;
    }
    // The old cycle must end first, or two routines would advance the same `index`. After a
    // disable and enable, the same badge starts again with its full 3 s.
    stopRoutine(m_badgeRoutine);
    hideAllImmediate();
    show(index);
    m_badgeRoutine = startRoutine(badgeRoutine());
}

// Each badge shows for 3 s, shrinks away, and the next one grows in its place.
engine::Routine StorePromoBadges::badgeRoutine() {
    for (;;) {
        co_await VelkorYielders::waitSecondsThree;
        hide(index);
        co_await VelkorYielders::waitSecondDiv5;
        // `index` moves only after the shrink wait, so a tap during the shrink still opens the old
        // badge's link. With three badges it runs 0, 1, 2, 0.
        index = (index + 1) % static_cast<int>(badgeTweeners.size());
        show(index);
    }
}

void StorePromoBadges::onDisable() { stopRoutine(m_badgeRoutine); }

void StorePromoBadges::describe(engine::FieldVisitor& f) {
    f.field("badgeTweeners", badgeTweeners);
    f.field("urlTool", urlTool);
    f.field("index", index);
}
