/*
 * Implements widgets, the pages (lists) that hold them and the GUI that owns the pages. A widget
 * built on a page with a GUI gets the next ID and a slot in the GUI's ID table, and that slot is
 * cleared when the widget is destroyed. DeviceRestored installs an application message hook. From
 * then on, throttled mouse moves update Mouse and hit-test every page, which sets HoverID and
 * fires enter and leave. Button messages go to the hovered widget and keys to the focused one.
 * Handlers may delete widgets or pages, so every loop walks a copy and checks each pointer is
 * still live. Vector order is drawing order, and BringToFront moves an item to the end.
 */
#include "engine/ZorvaGUI.h"

#include <algorithm>
#include <cmath>

#include "platform/Application.h"

// ---------------------------------------------------------------------------
// Widgets

TZorvaGUIComponent::TZorvaGUIComponent(TZorvaGUIList* list) : GUIList(list) {
    // A widget without a page is neither registered nor given a font.
    if (GUIList == nullptr) return;
    GUIList->Add(this);
    TZorvaGUI* gui = GUIList->GUI;
    if (gui == nullptr) return;
    // IDs come from NextID, which only increases, so an ID is never handed out twice.
    ID = gui->Register(this);
    // Only the pointer is copied, so a font set on the GUI later does not reach existing widgets.
    Font = gui->ZorvaBitmapFont;
    InheritFontLook();
}

TZorvaGUIComponent::~TZorvaGUIComponent() {
    if (GUIList == nullptr) return;
    // Detach only removes the pointer from the page. This is what lets the page's Clear loop end.
    GUIList->Detach(this);
    // Clearing the slot makes ComponentByID return null for this ID afterwards.
    if (GUIList->GUI != nullptr) GUIList->GUI->Unregister(this);
}

TZorvaGUI* TZorvaGUIComponent::GUI() const { return GUIList != nullptr ? GUIList->GUI : nullptr; }

void TZorvaGUIComponent::DblClick() {
    // A copy: the handler may destroy this widget (and with it OnDblClick).
    if (auto handler = OnDblClick) handler(this);
}

void TZorvaGUIComponent::MouseEnter() {
    // Entering and leaving restart every state's animation from its first frame.
    if (auto handler = OnMouseEnter) handler(this);
    ResetAnimations();
}

void TZorvaGUIComponent::Click() {
    // A copy: the handler may destroy this widget (and with it OnClick).
    if (auto handler = OnClick) handler(this);
}

void TZorvaGUIComponent::Key(bool, uint16_t& key, TGUIShiftState shift) {
    // The key is passed by reference. A handler that changes it changes what TZorvaButton::Key
    // tests next.
    if (auto handler = OnKey) handler(this, key, shift);
}

void TZorvaGUIComponent::MouseMove() {}

void TZorvaGUIComponent::MouseLeave() {
    if (auto handler = OnMouseLeave) handler(this);
    ResetAnimations();
}

void TZorvaGUIComponent::BringToFront() {
    if (GUIList == nullptr) return;
    auto& list = GUIList->components_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The last widget in the vector is drawn on top, and it is also hit-tested last, so it wins
    // HoverID.
    list.push_back(this);
}

void TZorvaGUIComponent::StepAnimation(int state) {
    TGUIStateImage& r = States[Clamp(state)];
    if (r.AnimFinished) return;
    ++AnimCounter;
    // For example, an AnimSpeed of 35 gives 3, so the counter reaches 3 on every third call and
    // only that call advances. A speed below 20 gives at most 1, so every call advances.
    if (r.AnimSpeed / 10 > AnimCounter) return;
    AnimCounter = 0;
    // Going forward, the frames run from StartPattern to last inclusive. For example, start 4 and
    // count 3 show 4, 5, 6, 7 and then either wrap to 4 or stop on 7.
    const int last = r.StartPattern + r.PatternCount;
    if (!r.AnimReverse) {
        ++r.Pattern;
        if (r.Pattern > last) {
            if (r.AnimLoop) {
                r.Pattern = r.StartPattern;
            } else {
                r.AnimFinished = true;
                r.Pattern = last;
            }
        }
    } else {
        --r.Pattern;
        if (r.Pattern < r.StartPattern + 1) {
            if (r.AnimLoop) {
                r.Pattern = last;
            } else {
                r.AnimFinished = true;
                r.Pattern = r.StartPattern;
            }
        }
    }
}

void TZorvaGUIComponent::ResetAnimations() {
    for (TGUIStateImage& r : States) {
        // Forward states restart at StartPattern and reversed ones at the last frame, and each is
        // armed to play again.
        r.Pattern = r.AnimReverse ? r.StartPattern + r.PatternCount : r.StartPattern;
        r.AnimFinished = false;
    }
}

TZorvaButton::TZorvaButton(TZorvaGUIList* list) : TZorvaGUIComponent(list) {
    CenterCaption = true;
    // The caption defaults to the widget's ID as text, such as "7".
    Caption = std::to_string(ID);
    CaptionOffsetX = 0;
    CaptionOffsetY = 0;
    TextColor = 0xFFFFFFFF;
}

void TZorvaButton::Click() { TZorvaGUIComponent::Click(); }

void TZorvaButton::Key(bool isChar, uint16_t& key, TGUIShiftState shift) {
    TZorvaGUIComponent::Key(isChar, key, shift);
    // Only a key-down of Enter (13) or space (32) clicks. Character messages with the same codes
    // do not.
    if (!isChar && (key == 13 || key == 32)) Click();
}

// ---------------------------------------------------------------------------
// Pages

TZorvaGUIList::TZorvaGUIList(TZorvaGUI* gui) : GUI(gui) {
    // New pages go to the end of the list, so the newest is drawn last, on top.
    if (GUI != nullptr) GUI->lists_.push_back(this);
}

TZorvaGUIList::~TZorvaGUIList() {
    // Each widget's destructor detaches it from components_, so deleting the front one shrinks the
    // vector and the loop ends.
    Clear();
    if (GUI != nullptr) GUI->Detach(this);
}

void TZorvaGUIList::Add(TZorvaGUIComponent* component) { components_.push_back(component); }

void TZorvaGUIList::Detach(TZorvaGUIComponent* component) {
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it != components_.end()) components_.erase(it);
}

void TZorvaGUIList::DestroyComponent(TZorvaGUIComponent* component) {
    // Only widgets on this page are deleted. A pointer not found here is ignored.
    if (std::find(components_.begin(), components_.end(), component) != components_.end()) delete component;
}

void TZorvaGUIList::Clear() {
    while (!components_.empty()) delete components_.front();
}

// The destructor removes the page from its GUI. The caller must not use the page afterwards.
void TZorvaGUIList::Destroy() { delete this; }

void TZorvaGUIList::BringToFront() {
    if (GUI == nullptr) return;
    auto& lists = GUI->lists_;
    auto it = std::find(lists.begin(), lists.end(), this);
    if (it == lists.end()) return;
    lists.erase(it);
    lists.push_back(this);
}

void TZorvaGUIList::HitTest() {
    if (!Enabled || !Visible || GUI == nullptr) return;
    TZorvaGUI& gui = *GUI;
    const int mx = gui.Mouse.MouseX;
    const int my = gui.Mouse.MouseY;
    // A handler may destroy widgets: walk a copy and skip the ones that are gone.
    const std::vector<TZorvaGUIComponent*> snapshot = components_;
    for (TZorvaGUIComponent* w : snapshot) {
        if (std::find(components_.begin(), components_.end(), w) == components_.end()) continue;
        if (!w->Enabled || !w->Visible) continue;
        const int id = w->ID;
        // Both edges are inclusive. For example, X = 10 and Width = 20 hit mx from 10 to 30, which
        // is 21 pixels.
        if (w->X <= mx && mx <= w->X + w->Width && w->Y <= my && my <= w->Y + w->Height) {
            // Each hit overwrites HoverID, so the last hit widget in page order, and on the last
            // page, is the one hovered.
            gui.Mouse.HoverID = id;
            w->MouseMove();
            // The ID lookup confirms the widget survived MouseMove before MouseEnter fires. Enter
            // fires only when the previous move hovered something else.
            if (gui.ComponentByID(id) == w && gui.PreviousMouse.HoverID != id) w->MouseEnter();
        } else if (gui.PreviousMouse.HoverID == id) {
            // Leave fires for the widget that the previous move hovered and that is no longer
            // under the mouse.
            w->MouseLeave();
        }
    }
}

void TZorvaGUIList::Draw() {
    if (!Visible) return;
    for (TZorvaGUIComponent* w : components_) {
        if (w->Visible) w->Draw();
    }
}

// ---------------------------------------------------------------------------
// The GUI

TZorvaGUI::TZorvaGUI(platform::Application& application, TZorvaScreen* screen)
    : TZorvaDeviceComponent(TKind::GUI), app_(application) {
    if (screen != nullptr) screen->InsertComponent(*this);
}

TZorvaGUI::~TZorvaGUI() {
    while (!lists_.empty()) delete lists_.back();
    // The hook is removed only if it was installed.
    if (inputHooked_) DeviceLost();
    if (ZorvaScreen != nullptr) ZorvaScreen->RemoveComponent(*this);
}

void TZorvaGUI::ScreenInserted(TZorvaScreen& screen) {
    if (ZorvaScreen == nullptr) ZorvaScreen = &screen;
}

void TZorvaGUI::ScreenRemoved(TZorvaScreen& screen) {
    if (ZorvaScreen == &screen) ZorvaScreen = nullptr;
}

int TZorvaGUI::Register(TZorvaGUIComponent* component) {
    const int id = NextID++;
    // The table grows so that index id is valid. ComponentByID rejects IDs below 1, so slot 0 is
    // never looked up.
    componentsByID_.resize(static_cast<size_t>(id) + 1, nullptr);
    componentsByID_[static_cast<size_t>(id)] = component;
    return id;
}

void TZorvaGUI::Unregister(const TZorvaGUIComponent* component) {
    const int id = component->ID;
    // The slot is cleared only if it still holds this widget, so a stale or foreign ID clears
    // nothing.
    if (id > 0 && static_cast<size_t>(id) < componentsByID_.size() &&
        componentsByID_[static_cast<size_t>(id)] == component)
        componentsByID_[static_cast<size_t>(id)] = nullptr;
}

void TZorvaGUI::Detach(TZorvaGUIList* list) {
    auto it = std::find(lists_.begin(), lists_.end(), list);
    if (it != lists_.end()) lists_.erase(it);
}

bool TZorvaGUI::IsLive(const TZorvaGUIList* list) const {
    return std::find(lists_.begin(), lists_.end(), list) != lists_.end();
}

// The GUI owns the page: its destructor deletes any page not destroyed earlier.
TZorvaGUIList* TZorvaGUI::CreateList() { return new TZorvaGUIList(this); }

TZorvaGUIComponent* TZorvaGUI::ComponentByID(int id) const {
    if (id < 1 || static_cast<size_t>(id) >= componentsByID_.size()) return nullptr;
    return componentsByID_[static_cast<size_t>(id)];
}

void TZorvaGUI::DeviceRestored() {
    if (ZorvaScreen == nullptr) return;
    if (!inputHooked_) {
        // Timer resolution needs no raising here: the clock is always precise.
        app_.SetMessageHook([this](const platform::PlatformMessage& m, bool& handled) { HandleMessage(m, handled); });
        inputHooked_ = true;
    }
    window_ = app_.WindowId();
    app_.FocusWindow();
    UpdateMouseScale();
}

void TZorvaGUI::DeviceLost() {
    // After this, DeviceRestored installs the hook again.
    app_.ClearMessageHook();
    inputHooked_ = false;
}

TGUIShiftState TZorvaGUI::HeldButtons() const {
    // Left, right and middle are bits 1, 2 and 4. For example, left and middle held give 5.
    return static_cast<TGUIShiftState>((Mouse.LeftDown ? 1 : 0) | (Mouse.RightDown ? 2 : 0) |
                                       (Mouse.MiddleDown ? 4 : 0));
}

void TZorvaGUI::HandleMouseMove(uint32_t lParam) {
    const uint32_t now = app_.Clock().Milliseconds();
    // Moves within 10 ms of the last handled one are dropped, and hover stays as it was. The
    // unsigned difference also survives the clock wrapping: last 0xFFFFFFFA and now 4 give 10.
    if (now - LastMoveTime < 10) return;
    LastMoveTime = now;
    // This snapshot is what HitTest compares against to decide enter and leave.
    PreviousMouse = Mouse;
    // x is the low 16 bits of lParam and y the high 16.
    const double x = static_cast<double>(lParam & 0xFFFF);
    const double y = static_cast<double>(lParam >> 16);
    // Round to nearest, halves to even, with the factors as they stood before this move.
    Mouse.MouseX = static_cast<int>(std::nearbyint(x * MouseScaleX));
    Mouse.MouseY = static_cast<int>(std::nearbyint(y * MouseScaleY));
    // With no widget hit, HoverID stays 0 and button messages are then ignored.
    Mouse.HoverID = 0;
    UpdateMouseScale();
    // Walking a copy lets a handler destroy pages, and IsLive skips the ones gone.
    const std::vector<TZorvaGUIList*> pages = lists_;
    for (TZorvaGUIList* page : pages) {
        if (IsLive(page)) page->HitTest();
    }
    // Hovering a new widget clears HighlightID.
    if (Mouse.HoverID > 0 && Mouse.HoverID != PreviousMouse.HoverID) HighlightID = 0;
}

void TZorvaGUI::HandleMessage(const platform::PlatformMessage& m, bool& handled) {
    // Messages for other windows pass through untouched.
    if (m.window != window_) return;
    using platform::MessageKind;
    switch (m.kind) {
    case MessageKind::MouseMove:
        handled = true;
        HandleMouseMove(m.lParam);
        break;
    case MessageKind::LeftButtonDown:
        handled = true;
        PreviousMouse = Mouse;
        Mouse.LeftDown = true;
        // The widget under the press is remembered, and the release compares against it to decide
        // whether a click completed.
        Mouse.PressID = Mouse.HoverID;
        DispatchButton(mbLeft, true, false);
        break;
    case MessageKind::LeftButtonUp:
        handled = true;
        PreviousMouse = Mouse;
        Mouse.LeftDown = false;
        DispatchButton(mbLeft, false, false);
        // -1 matches no hover, since negative hovers are never dispatched. So a later release
        // without a fresh press cannot complete a click.
        Mouse.PressID = -1;
        break;
    case MessageKind::LeftButtonDoubleClick:
        handled = true;
        PreviousMouse = Mouse;
        // A double click does not set PressID. Its release therefore reaches OnMouseUp, not Click.
        Mouse.LeftDown = true;
        DispatchButton(mbLeft, true, true);
        break;
    case MessageKind::RightButtonDown:
    case MessageKind::RightButtonUp:
        handled = true;
        PreviousMouse = Mouse;
        Mouse.RightDown = m.kind == MessageKind::RightButtonDown;
        DispatchButton(mbRight, Mouse.RightDown, false);
        break;
    case MessageKind::MiddleButtonDown:
    case MessageKind::MiddleButtonUp:
        handled = true;
        PreviousMouse = Mouse;
        Mouse.MiddleDown = m.kind == MessageKind::MiddleButtonDown;
        DispatchButton(mbMiddle, Mouse.MiddleDown, false);
        break;
    case MessageKind::Char:
        handled = true;
        // The character code is the low 16 bits of wParam.
        DispatchKey(true, static_cast<uint16_t>(m.wParam & 0xFFFF));
        break;
    case MessageKind::KeyDown:
        // The window's own key handler still runs.
        DispatchKey(false, static_cast<uint16_t>(m.wParam & 0xFFFF));
        break;
    default: break;
    }
}

void TZorvaGUI::DispatchButton(TGUIMouseButton button, bool down, bool isDouble) {
    // Nothing happens without pages or a hovered widget.
    if (lists_.empty() || Mouse.HoverID == 0) return;
    const TGUIShiftState shift = HeldButtons();
    if (Mouse.HoverID < 0) return;
    TZorvaGUIComponent* w = ComponentByID(Mouse.HoverID);
    if (w == nullptr) return;
    if (isDouble) {
        w->DblClick();
        return;
    }
    if (down) {
        if (auto handler = w->OnMouseDown) handler(this, button, shift, Mouse.MouseX, Mouse.MouseY);
        return;
    }
    // A click needs the left button released over the widget it was pressed on. For example,
    // pressing on widget 3 and releasing over 5 gives 5 an OnMouseUp and 3 nothing.
    const bool completedClick = button == mbLeft && Mouse.PressID == Mouse.HoverID;
    if (completedClick) {
        // The handler may destroy the widget and its page: touch neither afterwards.
        w->Click();
        return;
    }
    if (auto handler = w->OnMouseUp) handler(this, button, shift, Mouse.MouseX, Mouse.MouseY);
}

void TZorvaGUI::DispatchKey(bool isChar, uint16_t key) {
    // Keys go only to the focused widget. A FocusID below 1 means no widget has focus.
    if (Mouse.FocusID < 1) return;
    TZorvaGUIComponent* w = ComponentByID(Mouse.FocusID);
    if (w == nullptr || w->GUIList == nullptr || !w->GUIList->Enabled) return;
    // The widget works on a copy, so any change its handler makes to the key is dropped here.
    uint16_t copy = key;
    // Keys are always dispatched with an empty shift state.
    w->Key(isChar, copy, 0);
}

void TZorvaGUI::Draw() {
    // The background is drawn first, so every page draws over it.
    DrawBackground();
    const std::vector<TZorvaGUIList*> pages = lists_;
    for (TZorvaGUIList* page : pages) {
        if (IsLive(page)) page->Draw();
    }
}
