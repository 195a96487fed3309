#pragma once
// The match's replay hooks. There is no recording service behind them: the hooks are called at
// the moments a recorder would need (round start, pause, resume, celebration end, game end) and
// do nothing; the only visible effect is that the replay buttons shrink away after each round.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ReplayButtons;

class ReplaySharing : public engine::Component {
public:
    engine::Ref<ReplayButtons> buttons;
    bool canShow = false; // not used

    void hideUi();
    void Ui_hide() { hideUi(); }
    void ShowUi() {}
    void onGameEnd() {}
    void onCelebrationEnd() {}
    void onRoundStart() {}
    void onGameResume() {}
    void onGamePause() {}
    void UI_playReplay() {}
    void UI_playReplayFromPause() {}
    void UI_shareReplay() {}

    void awake() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;

private:
    void unsubscribe();
};

// Where a recording service would sit.
class ReplayService : public engine::Component {};

// The replay screen's switch.
class ReplayUi : public engine::Component {
public:
    void UI_toggleValue() {}
};
