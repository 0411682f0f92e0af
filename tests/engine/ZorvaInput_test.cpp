/*
 * Drives the joystick manager against software pads. StartInput enumerates the attached
 * controllers, gives the first one to the template joystick and clones the template's settings
 * into one joystick for each further controller; StopInput removes all of them except the
 * template. A joystick becomes initialized only when it is enabled, the manager is started and a
 * controller exists at its index. Changing a cooperative setting on an initialized joystick
 * initializes it again. Ranges and dead zones are stored per data-format offset, and Update reads
 * the pads so that AxisPosition can scale their raw values.
 */
#include "engine/ZorvaInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/VirtualPads.h"

namespace {

// Pads that exist only in software, plugged in for the test's life.
std::vector<std::unique_ptr<platform::VirtualPad>> PlugIn(std::vector<std::string> names) {
    // The pads stay attached only while the returned vector lives, so each test keeps it in a
    // local declared before the manager.
    std::vector<std::unique_ptr<platform::VirtualPad>> pads;
    for (const std::string& name : names) {
        pads.push_back(std::make_unique<platform::VirtualPad>(name));
        EXPECT_TRUE(pads.back()->Attached()) << name;
    }
    return pads;
}

// Enumeration order decides joystick indices: the first pad plugged in becomes joystick 0, the
// second joystick 1.
TEST(ZorvaInputTest, JoysticksFollowTheEnumerationOrderAndJoystickIndexChoosesAmongThem) {
    const auto pads = PlugIn({"Left pad", "Right pad"});
    TZorvaInput input;
    input.Template().SetEnabled(true);
    input.StartInput();
    ASSERT_EQ(input.JoystickCount(), 2);
    EXPECT_EQ(input.Joystick(0)->GetProductName(), "Left pad");
    EXPECT_EQ(input.Joystick(1)->GetProductName(), "Right pad");
    EXPECT_EQ(input.Joystick(1)->GetJoystickIndex(), 1);
    // The instance GUID is exposed as text 32 characters long.
    EXPECT_EQ(input.Joystick(0)->GetInstanceGuid().size(), 32u);
    EXPECT_EQ(input.Joystick(0)->GetAxesCount(), 6);
    EXPECT_EQ(input.Joystick(0)->GetButtonCount(), 15);

    TJoystick& first = input.Template();
    // Moving an initialized joystick to another index reopens it on that controller straight away;
    // an index with no controller behind it leaves the joystick uninitialized with no axes.
    first.SetJoystickIndex(1);  // initialised: chooses the other controller at once
    EXPECT_TRUE(first.GetInitialized());
    EXPECT_EQ(first.GetProductName(), "Right pad");
    first.SetJoystickIndex(2);  // nothing there
    EXPECT_FALSE(first.GetInitialized());
    EXPECT_EQ(first.GetAxesCount(), 0);
}

// Only offsets 0 to 79 can hold a value. Setting an offset outside that span is ignored and
// reading it gives 0. Ranges clamp below at 0; dead zones clamp to 0..100. The defaults are a
// range of 1000 and a dead zone of 20.
TEST(ZorvaInputTest, RangesAndDeadZonesIgnoreOffsetsOutsideTheFormatAndClampTheirValues) {
    TZorvaInput input;
    TJoystick& j = input.Template();
    EXPECT_EQ(j.GetRange(0), 1000);
    EXPECT_EQ(j.GetDeadZone(79), 20);
    struct Case {
        const char* what;
        bool range;
        int offset;
        int value;
        int expected;
    };
    const Case cases[] = {
        {"range at the first offset", true, 0, 500, 500}, {"negative range", true, 4, -7, 0},
        {"range at the last offset", true, 79, 42, 42},   {"range before the format", true, -1, 5, 0},
        {"range after the format", true, 80, 5, 0},       {"dead zone above 100", false, 8, 150, 100},
        {"negative dead zone", false, 0, -3, 0},          {"dead zone inside", false, 12, 35, 35},
        {"dead zone after the format", false, 80, 50, 0},
    };
    for (const Case& c : cases) {
        if (c.range) j.SetRange(c.offset, c.value);
        else j.SetDeadZone(c.offset, c.value);
        EXPECT_EQ(c.range ? j.GetRange(c.offset) : j.GetDeadZone(c.offset), c.expected) << c.what;
    }
    // The named getters read fixed offsets. X is offset 0, which was set to 500. Y is offset 4,
    // where -7 was clamped to 0. Z's dead zone is offset 8, where 150 was clamped to 100.
    EXPECT_EQ(j.GetRangeX(), 500);
    EXPECT_EQ(j.GetRangeY(), 0);
    EXPECT_EQ(j.GetDeadZoneZ(), 100);
    EXPECT_EQ(j.GetRange(-1), 0) << "no offset outside the format is stored";
}

// The raw axis value is scaled by range/32768, and the dead zone is a percentage of full
// deflection. For example, 16384 at range 1000 gives 500. 6000 is about 18.3%, under a 20% zone,
// so it reads 0. With no zone, -6000 gives -183. Values outside the zone are not rescaled, since
// 16384 still reads 500 with a zone of 20.
TEST(ZorvaInputTest, AnAxisReadsWithinItsRangeAndZeroInsideItsDeadZone) {
    const auto pads = PlugIn({"Stick"});
    TZorvaInput input;
    TJoystick& j = input.Template();
    j.SetEnabled(true);
    input.StartInput();
    ASSERT_TRUE(j.GetInitialized());
    struct Case {
        int raw;
        int range;
        int deadZone;
        int expected;
    };
    const Case cases[] = {
        {16384, 1000, 20, 500}, {-32768, 1000, 20, -1000}, {32767, 250, 0, 250}, {6000, 1000, 20, 0},
        {-6000, 1000, 0, -183}, {16384, 1000, 60, 0},      {32767, 0, 20, 0},    {0, 1000, 0, 0},
    };
    for (const Case& c : cases) {
        // The pad's left stick X feeds the joystick's X offset; Update must run before
        // AxisPosition sees the new value.
        pads[0]->SetAxis(platform::PadAxis::LeftX, c.raw);
        j.SetRangeX(c.range);
        j.SetDeadZoneX(c.deadZone);
        input.Update();
        EXPECT_EQ(j.AxisPosition(TJoystick::kOffsetX), c.expected)
            << c.raw << " range " << c.range << " dead zone " << c.deadZone;
    }
    pads[0]->SetAxis(platform::PadAxis::LeftY, 32767);
    // The pad's B button is joystick button 1, while button 0 stays up.
    pads[0]->SetButton(platform::PadButton::B, true);
    input.Update();
    EXPECT_EQ(j.AxisPosition(TJoystick::kOffsetY), 1000);
    // Offsets that name no axis, including hat offsets, read 0 instead of indexing into another
    // field.
    EXPECT_EQ(j.AxisPosition(2), 0) << "not an axis offset";
    EXPECT_EQ(j.AxisPosition(32), 0) << "a hat, not an axis";
    EXPECT_TRUE(j.ButtonDown(1));
    EXPECT_FALSE(j.ButtonDown(0));
}

// Enabling alone does not initialize the joystick; the manager must be started and a controller
// must exist. Re-enabling after a pad appears picks that pad up.
TEST(ZorvaInputTest, EnabledInitialisesOnlyOnceStartedWithAControllerThere) {
    TZorvaInput input;
    TJoystick& j = input.Template();
    j.SetEnabled(true);
    EXPECT_FALSE(j.GetInitialized()) << "not started";
    input.StartInput();
    EXPECT_FALSE(j.GetInitialized()) << "no controller attached";

    const auto pads = PlugIn({"Late pad"});
    j.SetEnabled(false);
    EXPECT_FALSE(j.GetEnabled());
    j.SetEnabled(true);  // started and now a controller is there
    EXPECT_TRUE(j.GetInitialized());
    EXPECT_TRUE(j.GetAcquired());
    // An initialized joystick is reopened and reacquired after SetExclusive or SetForegroundOnly.
    // An uninitialized one stays as it is.
    j.SetExclusive(true);  // a cooperative setting initialises it again
    EXPECT_TRUE(j.GetInitialized());
    EXPECT_TRUE(j.GetAcquired());
    j.SetForegroundOnly(false);
    EXPECT_TRUE(j.GetInitialized());
    j.SetEnabled(false);
    EXPECT_FALSE(j.GetInitialized());
    EXPECT_FALSE(j.GetAcquired());
    EXPECT_EQ(j.GetAxesCount(), 0);
    j.SetExclusive(false);  // uninitialised: stays so
    EXPECT_FALSE(j.GetInitialized());
}

// Every setting on the template is copied to each joystick that StartInput creates, including
// autocenter, per-offset ranges, dead zones and cooperative flags. Values left untouched, such as
// RangeY, keep the default of 1000.
TEST(ZorvaInputTest, StartInputGivesEveryFurtherControllerAJoystickLikeTheTemplate) {
    const auto pads = PlugIn({"Pad 1", "Pad 2", "Pad 3"});
    TZorvaInput input;
    TJoystick& model = input.Template();
    model.SetAutocenter(false);
    model.SetRangeX(500);
    model.SetDeadZoneY(30);
    model.SetRange(20, 77);
    model.SetDeadZone(48, 90);
    model.SetForegroundOnly(false);
    model.SetExclusive(true);
    model.SetEnabled(true);
    input.StartInput();
    ASSERT_EQ(input.JoystickCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const TJoystick& j = *input.Joystick(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(j.GetJoystickIndex(), i);
        EXPECT_EQ(j.GetProductName(), "Pad " + std::to_string(i + 1));
        EXPECT_TRUE(j.GetInitialized());
        EXPECT_TRUE(j.GetAcquired());
        EXPECT_FALSE(j.GetAutocenter());
        EXPECT_EQ(j.GetRangeX(), 500);
        EXPECT_EQ(j.GetRangeY(), 1000);
        EXPECT_EQ(j.GetDeadZoneY(), 30);
        EXPECT_EQ(j.GetRange(20), 77);
        EXPECT_EQ(j.GetDeadZone(48), 90);
        EXPECT_FALSE(j.GetForegroundOnly());
        EXPECT_TRUE(j.GetExclusive());
    }

    // A second StartInput stops the manager first, so the count stays at three instead of growing.
    input.StartInput();  // again: stops first, so no joystick is doubled
    EXPECT_EQ(input.JoystickCount(), 3);
    input.StopInput();
    // Stopping drops the cloned joysticks. The template remains joystick 0 and keeps both its
    // device and its settings.
    ASSERT_EQ(input.JoystickCount(), 1);
    EXPECT_FALSE(input.GetStarted());
    EXPECT_EQ(input.Joystick(0), &model);
    EXPECT_TRUE(model.GetInitialized()) << "the template keeps its device";
    EXPECT_FALSE(model.GetAutocenter());
}

// Once the manager has been stopped, neither enabling the joystick nor calling Initialize directly
// opens a device.
TEST(ZorvaInputTest, AStoppedManagerLeavesANewlyEnabledJoystickUninitialised) {
    const auto pads = PlugIn({"Pad"});
    TZorvaInput input;
    input.StartInput();
    input.StopInput();
    input.Template().SetEnabled(true);
    EXPECT_FALSE(input.Template().GetInitialized());
    input.Template().Initialize();  // no library: stops quietly
    EXPECT_FALSE(input.Template().GetInitialized());
}

}  // namespace
