#pragma once
#include <string>

#include "engine/ZorvaGUI.h"

// Character rules of the edit, on Windows-1251 codes.
unsigned char ToUpperChar(unsigned char c);
unsigned char ToLowerChar(unsigned char c);
bool IsUpperChar(unsigned char c);
bool IsLowerChar(unsigned char c);

// A one-line text field with caret, character filter and length limit.
class TZorvaEdit : public TZorvaGUIComponent {
public:
    explicit TZorvaEdit(TZorvaGUIList* list);
    void Click() override;
    void Key(bool isChar, uint16_t& key, TGUIShiftState shift) override;
    void Draw() override;
    void Unfocus();
    int Length() const { return static_cast<int>(Text.size()); }
    bool Focused() const;

    std::string Text;  // Windows-1251
    int MaxLength = -1;
    bool ReadOnly = false;
    // 0 any, 1 capitals only, 2 small letters only, 3 digits only, 4 to capitals, 5 to small letters.
    uint8_t CharFilter = 0;
    int CaretPos = 0;
    int TextBlendMode = 0;
    int TextOffsetX = 5;
    std::string CaretText = "_";
    bool ShowCaret = true;
    // When the text is wider than the field between its margins (TextOffsetX
    // at both ends, with room for a caret), only its end is drawn, behind an
    // ellipsis, so that what is typed stays in view. Off unless set.
    bool ShowEndWhenLong = false;

private:
    // The text as drawn, and how many of its first characters the ellipsis stands for.
    std::string VisibleText(size_t& hidden) const;
    void TypeCharacter(uint16_t key);
    void EditKey(uint16_t key);
    bool FontHasCharacter(unsigned char c) const;
};

// A value bar filling left to right (or bottom to top).
class TZorvaBar : public TZorvaGUIComponent {
public:
    explicit TZorvaBar(TZorvaGUIList* list);
    void Click() override;
    void Draw() override;

    bool Vertical = false;
    int Position = 0;
    int Min = 0;
    int Max = 100;
    bool ShowValue = true;
    bool Changeable = false;

protected:
    void ClampPosition();
};

// A bar with a thumb that jumps to the clicked step.
class TZorvaScrollBar : public TZorvaBar {
public:
    explicit TZorvaScrollBar(TZorvaGUIList* list);
    void Click() override;
    void Draw() override;
};
