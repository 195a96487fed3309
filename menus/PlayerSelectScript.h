#pragma once
// One seat control of the pre-game screen. A press on a free seat joins a player there, a press
// on a taken one lets the player go. In menus the control is live; on the key-binding screen and
// in a match it ignores presses, and in a match only taken seats stay on screen.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <array>

class Player;
namespace engine {
class UiPressArea;
}

class PlayerSelectScript : public engine::Component {
public:
    static constexpr int SEAT_COUNT = 4;

    // Raised after the seat's player changed and whenever its computer-control flag changes.
    engine::Event<> playerChangedEvent;

    int index = 0;
    // The seat's press area; the one on the seat's own object unless set.
    engine::Ref<engine::UiPressArea> m_collider;

    // The live seat control of a seat (0..3), or nullptr.
    static PlayerSelectScript* ofSeat(int _index);
    // Forgets the seat controls (per-run state).
    static void resetForNewRun() { s_seats = {}; }

    Player* player() const;
    void setPlayer(Player* _player);

    // The seat control's press: join a free seat, or let its player go.
    void Ui_Onclick();
    // Joins a player here (a join without the leave branch); returns it.
    Player* getNewPlayer();
    void refreshAIState();
    void disableInput();
    void enableInput();

    void awake() override;
    void start() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "PlayerSelectScript"; }

private:
    void hookStates();
    void onEnterGameplay();
    void onEnterMenus();
    void followStates(bool _on);
    void followKeybinding(bool _on);

    engine::Ref<Player> m_player;

    // The seat controls by seat, each while it exists.
    static inline std::array<engine::Ref<PlayerSelectScript>, SEAT_COUNT> s_seats;
};
