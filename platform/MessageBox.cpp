/*
 * Records every message box under a mutex, then either answers it with its first button (headless
 * or scripted runs) or shows it through SDL. The Windows-1251 entry point converts its text and
 * caption to UTF-8 first. Each record keeps the text as given with its encoding flag, and TextUtf8
 * converts on read. RecordedMessageBoxes returns a copy taken under the lock.
 */
#include "platform/MessageBox.h"

#include <SDL.h>

#include <mutex>

#include "platform/Cp1251.h"
#include "platform/Headless.h"

namespace platform {
namespace {

std::mutex& RecordMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<RecordedMessageBox>& Records() {
    static std::vector<RecordedMessageBox> records;
    return records;
}

Uint32 SdlFlags(MessageBoxIcon icon) {
    switch (icon) {
    case MessageBoxIcon::Error: return SDL_MESSAGEBOX_ERROR;
    case MessageBoxIcon::Warning: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
    }
}

MessageBoxResult FirstResult(MessageBoxButtons buttons) {
    // The default answer is Yes for a YesNo box and Ok for the other two, so OkCancel defaults to
    // Ok.
    return buttons == MessageBoxButtons::YesNo ? MessageBoxResult::Yes : MessageBoxResult::Ok;
}

MessageBoxResult ShowOnScreen(const std::string& utf8Text, const std::string& utf8Caption, MessageBoxButtons buttons,
                              MessageBoxIcon icon);

}  // namespace

std::string RecordedMessageBox::TextUtf8() const { return utf8 ? text : Cp1251ToUtf8(text); }

MessageBoxResult ShowMessageBox(const std::string& text, const std::string& caption, MessageBoxButtons buttons,
                                MessageBoxIcon icon) {
    {
        std::lock_guard lock(RecordMutex());
        // The box is recorded before it is shown, so the record exists while the modal box is
        // open. The lock is released first, so other threads can record meanwhile.
        Records().push_back({caption, text, buttons, icon, false});
    }
    if (IsHeadless() || IsScriptedRun()) return FirstResult(buttons);
    return ShowOnScreen(Cp1251ToUtf8(text), Cp1251ToUtf8(caption), buttons, icon);
}

MessageBoxResult ShowMessageBoxUtf8(const std::string& text, const std::string& caption, MessageBoxButtons buttons,
                                    MessageBoxIcon icon) {
    {
        std::lock_guard lock(RecordMutex());
        Records().push_back({caption, text, buttons, icon, true});
    }
    if (IsHeadless() || IsScriptedRun()) return FirstResult(buttons);
    return ShowOnScreen(text, caption, buttons, icon);
}

namespace {

MessageBoxResult ShowOnScreen(const std::string& utf8Text, const std::string& utf8Caption, MessageBoxButtons buttons,
                              MessageBoxIcon icon) {
    // Button ids 0 to 3 are the positions of the matching results in kResults below, so the
    // pressed id maps straight to a result: No has id 3, and kResults[3] is No.
    SDL_MessageBoxButtonData data[2] = {};
    int count = 1;
    switch (buttons) {
    case MessageBoxButtons::Ok: data[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "OK"}; break;
    case MessageBoxButtons::OkCancel:
        data[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "OK"};
        data[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "Cancel"};
        count = 2;
        break;
    case MessageBoxButtons::YesNo:
        data[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 2, "Yes"};
        data[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 3, "No"};
        count = 2;
        break;
    }
    const SDL_MessageBoxData box = {SdlFlags(icon), nullptr, utf8Caption.c_str(), utf8Text.c_str(), count,
                                    data,           nullptr};
    int pressed = -1;
    // A failed SDL call, or a box closed with pressed left negative, counts as the default button.
    if (SDL_ShowMessageBox(&box, &pressed) != 0 || pressed < 0) return FirstResult(buttons);
    static constexpr MessageBoxResult kResults[] = {MessageBoxResult::Ok, MessageBoxResult::Cancel,
                                                    MessageBoxResult::Yes, MessageBoxResult::No};
    return kResults[pressed];
}

}  // namespace

std::vector<RecordedMessageBox> RecordedMessageBoxes() {
    std::lock_guard lock(RecordMutex());
    // Returns a copy, so callers read it without holding the lock.
    return Records();
}

void ClearRecordedMessageBoxes() {
    std::lock_guard lock(RecordMutex());
    Records().clear();
}

}  // namespace platform
