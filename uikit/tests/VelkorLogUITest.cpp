/*
 * Drives the on-screen console with key events and direct calls, and checks when it shows, where
 * it docks and what it prints. The fixture builds the widget tree by hand and wires it to the
 * console before waking it. Key presses pass through the input system and need frames to arrive,
 * while docking and text are read straight after the call. Lines from the static log and the
 * engine's own warnings meet in one label.
 */
#include "uikit/VelkorLogUI.h"

#include "uikit/VelkorLog.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Testing.h"
#include "engine/input/InputSystem.h"
#include "engine/input/tests/SdlEvents.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/tests/UiFixture.h"

#include <memory>

namespace {

using View = VelkorLogUI::ViewPosition;

class VelkorLogUITest : public uitest::UiFixture {
protected:
    void SetUp() override {
        VelkorLog::resetForNewRun();
        eng = std::make_unique<engine::testing::TestEngine>();
        input = eng->addSystem(std::make_unique<engine::input::InputSystem>());
        UiFixture::SetUp();
        // Console holder (always on) > root panel (shown and hidden) > docked container > text.
        holder = engine::createObject("Console", &rootObject->transform());
        // Kept inactive while the tree is built, so the console doesn't wake before its four
        // references are set; activating the holder further down wakes it.
        holder->setActive(false);
        console = holder->addComponent<VelkorLogUI>();
        auto* panel = widget<engine::UiPanel>("RootPanel", {0, 0}, {1280, 720}, 0, holder);
        auto* box = widget("Container", {0, 0}, {1280, 720}, 0, &panel->gameObject());
        // Anchored to all four edges of the root, so the container starts out full screen.
        box->setAnchor(rootObject, 0.0f, 0.0f, 1.0f, 1.0f);
        auto* textPanel = widget<engine::UiPanel>("PanelText", {0, 0}, {1200, 600}, 0, &box->gameObject());
        auto* text = widget<engine::UiLabel>("Text", {0, 0}, {1200, 600}, 0, &textPanel->gameObject());
        console->rootPanel = panel->gameObject().ref();
        console->container = engine::Ref<engine::UiWidget>(box);
        console->panelText = engine::Ref<engine::UiPanel>(textPanel);
        console->label = engine::Ref<engine::UiLabel>(text);
        // The panel starts hidden, which is why the first Home press shows it.
        panel->gameObject().setActive(false);
        holder->setActive(true);
        eng->runFrame();
    }
    void TearDown() override {
        eng.reset();
        VelkorLog::resetForNewRun();
        UiFixture::TearDown();
    }
    // Down and up each get a frame of their own, so the next call counts as a new press and not as
    // a key still held.
    void home() {
        input->handleSdlEvent(engine::input::test::keyEvent(true, SDLK_HOME));
        eng->runFrame();
        input->handleSdlEvent(engine::input::test::keyEvent(false, SDLK_HOME));
        eng->runFrame();
    }
    bool shown() const { return console->rootPanel->activeSelf(); }

    std::unique_ptr<engine::testing::TestEngine> eng;
    engine::input::InputSystem* input = nullptr;
    engine::GameObject* holder = nullptr;
    VelkorLogUI* console = nullptr;
};

TEST_F(VelkorLogUITest, HomeShowsThenHidesAndAfterOpenTheNextHomeHides) {
    home();
    EXPECT_TRUE(shown());
    home();
    EXPECT_FALSE(shown());
    console->openUI();
    EXPECT_TRUE(shown());
    home();
    EXPECT_FALSE(shown());
    // The console is already hidden here, so closing it again must change nothing and the next
    // Home shows it. The key thus follows what is on screen, whoever changed it last.
    console->closeUI();
    home();
    EXPECT_TRUE(shown());
}

TEST_F(VelkorLogUITest, FiveCyclesFromTheStartEndDockedFullScreen) {
    const View expected[] = {View::Left, View::Right, View::Bottom, View::Top, View::FullScreen};
    for (View v : expected) {
        console->cycleViews();
        EXPECT_EQ(console->currentView(), v);
    }
    // The last step is FullScreen, so the anchors must span 0 to 1 on both axes, with nothing left
    // over from the four half-screen docks.
    engine::UiWidget* box = console->container.get();
    EXPECT_EQ(box->leftAnchor.x, 0.0f);
    EXPECT_EQ(box->rightAnchor.x, 1.0f);
    EXPECT_EQ(box->bottomAnchor.x, 0.0f);
    EXPECT_EQ(box->topAnchor.x, 1.0f);
}

TEST_F(VelkorLogUITest, DockingRightPutsTheConsoleOnTheRightHalf) {
    console->openUI();
    console->displayRight();
    engine::UiWidget* box = console->container.get();
    // x is the fraction of the root's size: from 0.5 to 1.0 of 1280 gives a width of 640, and the
    // height stays at 720. No frame runs in between, so displayRight has to resize the box itself.
    EXPECT_EQ(box->leftAnchor, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(box->rightAnchor, glm::vec2(1.0f, 0.0f));
    EXPECT_NEAR(box->width, 640.0f, 1.0f);
    EXPECT_NEAR(box->height, 720.0f, 1.0f);
}

TEST_F(VelkorLogUITest, EveryLoggedLineReachesTheConsoleTextAndTheGamesWarningsToo) {
    engine::log::setEchoToStderr(false);
    VelkorLog::Log("goal for red");
    engine::log::warning("ball template missing");
    engine::log::setEchoToStderr(true);
    // The console was never opened, so the label must fill while its panel is hidden.
    const std::string& text = console->label->text;
    EXPECT_NE(text.find("] goal for red\n"), std::string::npos) << text;
    // VelkorLog::Log also writes to the engine log, which the console shows as well; without a
    // filter the line would come back a second time with the "info: " prefix.
    EXPECT_EQ(text.find("info: goal for red"), std::string::npos) << "one line, not two";
    EXPECT_NE(text.find("] warning: ball template missing\n"), std::string::npos) << text;
    EXPECT_EQ(VelkorLog::lines().size(), 2u);
}

} // namespace
