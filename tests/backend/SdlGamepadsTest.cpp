#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/SdlGamepads.h"
#include "engine/platform/Window.h"

namespace engine {
namespace {

// Records what the gamepads report.
class PadLog final : public WindowEventSink {
public:
    void OnPointerDown(Vector2) override {}
    void OnPointerUp(Vector2) override {}
    void OnPointerMove(Vector2) override {}
    void OnKey(const std::string&, bool) override {}
    void OnPadButton(const std::string& button, bool down) override { events.push_back(button + (down ? " down" : " up")); }
    void OnPadRemoved() override { events.push_back("removed"); }
    void OnFocus(bool) override {}
    void OnResize(int, int) override {}
    std::vector<std::string> events;
};

// A virtual gamepad of SDL's, plugged in and out while the gamepads listen.
class SdlGamepadsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Virtual pads report their state to a window in the background too.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        m_pads = std::make_unique<SdlGamepads>();
    }
    void TearDown() override
    {
        if (m_device >= 0)
            SDL_JoystickDetachVirtual(m_device);
        m_pads.reset();
    }

    // Plugs in a pad with the standard layout: 6 axes (the triggers are 4 and 5), 15 buttons.
    SDL_Joystick* PlugIn()
    {
        m_device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
        EXPECT_GE(m_device, 0) << SDL_GetError();
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(m_device);
        Pump();
        SDL_Joystick* joystick = SDL_JoystickFromInstanceID(id);
        EXPECT_NE(joystick, nullptr) << "the added pad was not opened";
        // A virtual axis rests in the middle; a trigger at rest is all the way out.
        for (int axis : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT})
            SDL_JoystickSetVirtualAxis(joystick, axis, SDL_JOYSTICK_AXIS_MIN);
        Pump();
        log.events.clear();
        return joystick;
    }
    void Pump()
    {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            m_pads->Handle(e, log);
    }

    PadLog log;
    int m_device = -1;

private:
    std::unique_ptr<SdlGamepads> m_pads;
};

TEST_F(SdlGamepadsTest, ButtonsAreReportedByNameFromAPadPluggedInLater)
{
    SDL_Joystick* pad = PlugIn();
    ASSERT_NE(pad, nullptr);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    Pump();
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
    Pump();
    EXPECT_EQ(log.events, (std::vector<std::string>{"a down", "a up", "start down"}));
}

TEST_F(SdlGamepadsTest, ATriggerIsAButtonPastHalfItsTravelWithoutFlickering)
{
    SDL_Joystick* pad = PlugIn();
    ASSERT_NE(pad, nullptr);
    // Raw axis values: the full range maps to the trigger's travel from 0 to the maximum.
    const auto setTravel = [&](double travel) {
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                                   static_cast<Sint16>(SDL_JOYSTICK_AXIS_MIN + travel * 65535.0));
        Pump();
    };
    setTravel(0.4);   // not yet
    setTravel(0.7);   // down
    setTravel(0.4);   // still down: it goes up below a quarter
    setTravel(0.6);
    setTravel(0.1);   // up
    EXPECT_EQ(log.events, (std::vector<std::string>{"righttrigger down", "righttrigger up"}));
}

TEST_F(SdlGamepadsTest, UnpluggingAPadLetsGoOfWhatItHeld)
{
    SDL_Joystick* pad = PlugIn();
    ASSERT_NE(pad, nullptr);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    Pump();
    ASSERT_EQ(SDL_JoystickDetachVirtual(m_device), 0) << SDL_GetError();
    m_device = -1;
    Pump();
    ASSERT_FALSE(log.events.empty());
    EXPECT_EQ(log.events.back(), "removed");
}

} // namespace
} // namespace engine
