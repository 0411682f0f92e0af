// Pad buttons named by the pad's kind, and confirm and cancel by meaning.
#include <gtest/gtest.h>

#include "game/input/PadControls.h"
#include "game/input/PadLabels.h"
#include "platform/VirtualKeys.h"

namespace {

using platform::PadButton;
using platform::PadKind;

// Each row gives the printed names of the bottom, right, left and top face buttons, which are
// PadButton A, B, X and Y. The Nintendo row has its letters swapped by position against the
// others.
TEST(PadLabels, FaceButtonsAreNamedAsTheKindPrintsThem) {
    struct Case {
        PadKind kind;
        const char* bottom;
        const char* right;
        const char* left;
        const char* top;
    };
    const Case cases[] = {
        {PadKind::Generic, "A", "B", "X", "Y"},
        {PadKind::Xbox, "A", "B", "X", "Y"},
        {PadKind::PlayStation, "Cross", "Circle", "Square", "Triangle"},
        {PadKind::Nintendo, "B", "A", "Y", "X"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PadButtonLabel(PadButton::A, c.kind), c.bottom);
        EXPECT_EQ(PadButtonLabel(PadButton::B, c.kind), c.right);
        EXPECT_EQ(PadButtonLabel(PadButton::X, c.kind), c.left);
        EXPECT_EQ(PadButtonLabel(PadButton::Y, c.kind), c.top);
    }
}

// BindingFor maps a button to a key according to the mode. In the menus a Nintendo pad confirms
// with its right button and cancels with its bottom one, so Return and Escape trade places. In
// play the shipped controls apply by position: A gives the gas key G and B gives Escape.
TEST(PadLabels, APadThatConfirmsOnTheRightGetsConfirmThereInTheMenusOnly) {
    struct Case {
        PadKind kind;
        TPadMode mode;
        PadButton button;
        int key;
    };
    const Case cases[] = {
        {PadKind::Generic, TPadMode::Menus, PadButton::A, platform::VK_RETURN},
        {PadKind::Generic, TPadMode::Menus, PadButton::B, platform::VK_ESCAPE},
        {PadKind::Nintendo, TPadMode::Menus, PadButton::A, platform::VK_ESCAPE},
        {PadKind::Nintendo, TPadMode::Menus, PadButton::B, platform::VK_RETURN},
        // In play the buttons follow the controls, by position.
        {PadKind::Nintendo, TPadMode::Playing, PadButton::A, platform::VK_G},
        {PadKind::Nintendo, TPadMode::Playing, PadButton::B, platform::VK_ESCAPE},
    };
    for (const Case& c : cases) {
        const TPadBinding b = BindingFor(c.button, c.mode, DefaultControls(), c.kind);
        // Every case must come back as a key, not another kind of binding, before its key is
        // compared.
        EXPECT_EQ(b.What, TPadBinding::Kind::Key);
        EXPECT_EQ(b.Key, c.key) << static_cast<int>(c.kind) << " " << static_cast<int>(c.button);
    }
}

}  // namespace
