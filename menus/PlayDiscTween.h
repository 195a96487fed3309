#pragma once
// The play disc of the pre-game screen pops in as soon as somebody has joined and pops out when
// the last player leaves; while it is away the how-to-join texts show instead.
#include "uikit/VelkorUITween.h"

#include "engine/core/Ref.h"

class InstructionLabels;

class PlayDiscTween : public VelkorUITween {
public:
    engine::Ref<InstructionLabels> labels;
    bool isInitialized = false;
    bool isDiscShown = false;
    bool isTextShown = false;

    // Disc in when the teams hold a player, else the texts; also the screen's tween-in.
    void tweenIn() override;
    // Disc and texts away; also the screen's tween-out.
    void tweenOut() override;
    void show();
    void hide();

    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "PlayDiscTween"; }

protected:
    void whenEnabled() override;
    void onStartStep() override;
    void whenDisabled() override;

private:
    void onPlayersChanged();
    void showText(bool _shown);
    void discIn();
    void discOut();
    engine::Routine initializeStep();
};
