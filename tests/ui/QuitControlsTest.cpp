// Every quit control of the shell ends the application through GameManager, and says
// so in the log when the scene has none.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "ui/ExitUICtrl.h"
#include "ui/MainUIShow.h"
#include "ui/PrivacyInf.h"

namespace {

// Puts several quit buttons through the same two checks by treating each as a name plus a function
// that builds the control in a given scene and presses it. The table feeds a parameterised
// fixture, so each row runs once with a GameManager in the scene and once without. The quit
// request and its hook are reached through static calls and outlast any one scene, which is why
// the fixture resets them on both sides of a test.
struct QuitControl {
    const char* name;
    std::function<void(Engine::Scene&)> press;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// QuitControl; failures then print the control's name.
void PrintTo(const QuitControl& control, std::ostream* os) {
    *os << control.name;
}

const QuitControl kControls[] = {
    {"ExitUICtrl.QuitGame",
     [](Engine::Scene& s) { s.CreateObject("Exit")->AddComponent<ExitUICtrl>()->QuitGame(); }},
    {"PrivacyInf.Quit",
     [](Engine::Scene& s) { s.CreateObject("Notice")->AddComponent<PrivacyInf>()->Quit(); }},
    {"MainUIShow.QuitGame",
     [](Engine::Scene& s) {
         s.CreateObject("Menu")->AddComponent<ViewCtrl::MainUIShow>()->QuitGame();
     }},
};

struct QuitControlsTest : ::testing::TestWithParam<QuitControl> {
    void SetUp() override {
        System::GameEvents::ClearAll();
        System::GameManager::ResetQuit();
    }
    void TearDown() override {
        System::GameManager::ResetQuit();
        System::GameEvents::ClearAll();
    }
};

}  // namespace

TEST_P(QuitControlsTest, EndsTheApplicationThroughGameManager) {
    Engine::Scene scene;
    scene.CreateObject("GameManager")->AddComponent<System::GameManager>();
    int hookRuns = 0;
    System::GameManager::SetQuitHook([&] { ++hookRuns; });
    GetParam().press(scene);
    EXPECT_TRUE(System::GameManager::QuitRequested());
    // A count, not a flag, so a control that asks to quit twice fails too.
    EXPECT_EQ(hookRuns, 1);
}

TEST_P(QuitControlsTest, WithoutAGameManagerLogsAndTheGameRunsOn) {
    Engine::Scene scene;
    Engine::LogCapture log;
    GetParam().press(scene);
    EXPECT_FALSE(System::GameManager::QuitRequested());
    // The row's name is also the expected start of the message, so renaming a row means changing
    // the control's log text with it.
    EXPECT_TRUE(log.Contains(std::string(GetParam().name) + ": there is no GameManager"));
}

INSTANTIATE_TEST_SUITE_P(Shell, QuitControlsTest, ::testing::ValuesIn(kControls),
                         [](const auto& info) {
                             // gtest allows no dot in a test suffix, so "PrivacyInf.Quit" becomes
                             // "PrivacyInf". Suffixes must be unique: a second row for the same
                             // class would clash.
                             std::string name = info.param.name;
                             return name.substr(0, name.find('.'));
                         });
