#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ZorvaScreen.h"
#include "engine/ZorvaTypes.h"
#include "platform/PlatformMessage.h"

namespace platform {
class Application;
}  // namespace platform
class TImageListItem;
class TZorvaBitmapFont;
class TZorvaGUI;
class TZorvaGUIList;
class TZorvaGUIComponent;

// One of a widget's four looks: 0 normal, 1 pointer over it, 2 pressed, 3 overlay.
struct TGUIStateImage {
    TImageListItem* Image = nullptr;
    int Pattern = -1;  // -1: the whole picture
    bool Animate = false;
    int StartPattern = -1;
    int PatternCount = 0;
    int AnimSpeed = 0;
    bool AnimLoop = true;
    bool AnimReverse = false;
    bool AnimFinished = false;
    TARGB Color = 0xFFFFFFFF;
    int BlendMode = 0;
};

struct TGUIMouseState {
    int MouseX = 0;
    int MouseY = 0;
    int HoverID = -1;  // 0: nothing under the pointer; -1: no move seen yet
    int PressID = 0;  // under the pointer when the left button went down; -1: none
    int FocusID = 0;  // the widget that gets keys; below 1: none
    bool LeftDown = false;
    bool RightDown = false;
    bool MiddleDown = false;
};

// A step of the highlight across a page.
enum class TGUIDirection { Left, Right, Up, Down };

enum TGUIMouseButton { mbLeft = 0, mbRight = 1, mbMiddle = 2 };
// Held buttons: bit 0 left, bit 1 right, bit 2 middle.
using TGUIShiftState = uint8_t;

using TGUINotifyEvent = std::function<void(TZorvaGUIComponent* sender)>;
using TGUIMouseEvent =
    std::function<void(TZorvaGUI* sender, TGUIMouseButton button, TGUIShiftState shift, int x, int y)>;
using TGUIKeyEvent = std::function<void(TZorvaGUIComponent* sender, uint16_t& key, TGUIShiftState shift)>;

// The base of every widget. A widget belongs to one page, which owns it.
class TZorvaGUIComponent {
public:
    explicit TZorvaGUIComponent(TZorvaGUIList* list);
    virtual ~TZorvaGUIComponent();
    TZorvaGUIComponent(const TZorvaGUIComponent&) = delete;
    TZorvaGUIComponent& operator=(const TZorvaGUIComponent&) = delete;

    virtual void DblClick();
    virtual void MouseEnter();
    virtual void Click();
    virtual void Key(bool isChar, uint16_t& key, TGUIShiftState shift);
    virtual void MouseMove();
    virtual void MouseLeave();
    virtual void Draw();
    // Whether the keyboard and pads can highlight the widget and activate it.
    virtual bool TakesFocus() const { return false; }

    void SetImage(int state, TImageListItem* image) { States[Clamp(state)].Image = image; }
    TImageListItem* GetImage(int state) const { return States[Clamp(state)].Image; }
    void SetPattern(int state, int pattern) {
        States[Clamp(state)].Pattern = States[Clamp(state)].StartPattern = pattern;
    }
    int GetPattern(int state) const { return States[Clamp(state)].Pattern; }
    void SetBlendMode(int state, int mode) { States[Clamp(state)].BlendMode = mode; }
    int GetBlendMode(int state) const { return States[Clamp(state)].BlendMode; }
    TARGB GetColor(int state) const { return States[Clamp(state)].Color; }
    void SetX(int value) { X = value; }
    void SetY(int value) { Y = value; }
    void SetWidth(int value) { Width = value; }
    void SetHeight(int value) { Height = value; }
    void BringToFront();
    void StepAnimation(int state);
    void ResetAnimations();

    TZorvaGUI* GUI() const;

    int ID = 0;
    TZorvaGUIList* GUIList = nullptr;
    std::string Name;
    bool Visible = true;
    bool Enabled = true;
    int X = 0;
    int Y = 0;
    int Width = 20;
    int Height = 15;
    TGUIStateImage States[4];
    bool FlipVertical = false;
    bool Mirror = false;
    TZorvaBitmapFont* Font = nullptr;
    TARGB TextColor = 0xFFFFFFFF;
    float CharRotation = 0;
    float ScaleX = 1;
    float ScaleY = 1;
    float Rotation = 0;
    bool Selected = false;
    int AnimCounter = 0;

    TGUINotifyEvent OnClick, OnDblClick, OnMouseEnter, OnMouseLeave;
    TGUIMouseEvent OnMouseDown, OnMouseUp;
    TGUIKeyEvent OnKey;

protected:
    // Draws the state image for the pointer (0 normal, 1 hover, 2 pressed) stretched over the widget.
    void DrawStateImage();
    // TextColor, ScaleX and ScaleY from the widget's font.
    void InheritFontLook();

private:
    static int Clamp(int state) { return state < 0 ? 0 : (state > 3 ? 3 : state); }
};

// A picture button with an optional caption.
class TZorvaButton : public TZorvaGUIComponent {
public:
    explicit TZorvaButton(TZorvaGUIList* list);
    void Click() override;
    void Key(bool isChar, uint16_t& key, TGUIShiftState shift) override;
    void Draw() override;
    bool TakesFocus() const override { return true; }

    std::string Caption;
    bool CenterCaption = true;
    int CaptionOffsetX = 0;
    int CaptionOffsetY = 0;
};

// A page of widgets. The GUI owns its pages; a page owns its widgets.
class TZorvaGUIList {
public:
    explicit TZorvaGUIList(TZorvaGUI* gui);
    virtual ~TZorvaGUIList();
    TZorvaGUIList(const TZorvaGUIList&) = delete;
    TZorvaGUIList& operator=(const TZorvaGUIList&) = delete;

    virtual void HitTest();
    virtual void Add(TZorvaGUIComponent* component);
    virtual void Draw();
    void BringToFront();
    // Destroys the widgets.
    void Clear();
    // Destroys the page and its widgets: the page leaves the GUI.
    void Destroy();

    // Creates a widget of type T on this page; the page owns it.
    template <class T>
    T* Create() {
        return new T(this);
    }
    // Destroys one widget of this page.
    void DestroyComponent(TZorvaGUIComponent* component);
    const std::vector<TZorvaGUIComponent*>& Components() const { return components_; }

    std::string Name;
    TZorvaGUI* GUI = nullptr;
    bool Enabled = true;
    bool Visible = true;

private:
    friend class TZorvaGUIComponent;
    void Detach(TZorvaGUIComponent* component);
    std::vector<TZorvaGUIComponent*> components_;
};

// The GUI: pages of widgets over the game's picture, fed by the window's
// messages through an application-wide hook.
class TZorvaGUI final : public TZorvaDeviceComponent {
public:
    explicit TZorvaGUI(platform::Application& application, TZorvaScreen* screen = nullptr);
    ~TZorvaGUI() override;
    TZorvaGUI(const TZorvaGUI&) = delete;
    TZorvaGUI& operator=(const TZorvaGUI&) = delete;

    void Draw();
    void DeviceRestored() override;
    void DeviceLost() override;
    void HandleMessage(const platform::PlatformMessage& message, bool& handled);
    void DispatchButton(TGUIMouseButton button, bool down, bool isDouble);
    void DispatchKey(bool isChar, uint16_t key);
    void UpdateMouseScale();

    // Creates a page; the GUI owns it.
    TZorvaGUIList* CreateList();
    // The widget with that ID, or null when there is none (any more).
    TZorvaGUIComponent* ComponentByID(int id) const;
    const std::vector<TZorvaGUIList*>& Lists() const { return lists_; }
    bool InputHooked() const { return inputHooked_; }

    // The highlight: the widget the keyboard or a pad points at, drawn as if
    // the pointer were over it. A pointer that enters a widget takes it away.
    TZorvaGUIComponent* Highlighted() const;
    void Highlight(TZorvaGUIComponent* component);
    // The nearest widget in that direction on the highlight's page (the front
    // page when nothing is highlighted); false when there is none.
    bool MoveHighlight(TGUIDirection direction);
    // The next (or previous) widget in reading order, round the page.
    bool CycleHighlight(bool backwards);
    // Clicks the highlighted widget when it can be clicked; false otherwise.
    bool ClickHighlighted();
    int HighlightID = 0;

    TZorvaScreen* ZorvaScreen = nullptr;
    TZorvaBitmapFont* ZorvaBitmapFont = nullptr;
    TImageListItem* BackgroundImage = nullptr;
    TGUIMouseState Mouse;
    TGUIMouseState PreviousMouse;
    int NextID = 1;

    // Shared by every GUI: back-buffer pixels per message pixel, and the time
    // of the last processed move.
    static inline double MouseScaleX = 1;
    static inline double MouseScaleY = 1;
    static inline uint32_t LastMoveTime = 0;

protected:
    void ScreenInserted(TZorvaScreen& screen) override;
    void ScreenRemoved(TZorvaScreen& screen) override;

private:
    friend class TZorvaGUIList;
    friend class TZorvaGUIComponent;
    int Register(TZorvaGUIComponent* component);
    void Unregister(const TZorvaGUIComponent* component);
    void Detach(TZorvaGUIList* list);
    bool IsLive(const TZorvaGUIList* list) const;
    void HandleMouseMove(uint32_t lParam);
    void DrawBackground();
    TGUIShiftState HeldButtons() const;
    // The page the highlight moves on, and the widgets on it it can reach.
    TZorvaGUIList* HighlightPage() const;
    std::vector<TZorvaGUIComponent*> Reachable(const TZorvaGUIList* page) const;

    platform::Application& app_;
    std::vector<TZorvaGUIList*> lists_;
    // Slot n holds the widget whose ID is n (slot 0 stands for the GUI itself);
    // a destroyed widget's slot is cleared, so a stale ID finds nothing.
    std::vector<TZorvaGUIComponent*> componentsByID_{nullptr};
    bool inputHooked_ = false;
    uint32_t window_ = 0;
};
