#pragma once
#include <string>
#include <vector>

namespace platform {

enum class MessageBoxButtons { Ok, OkCancel, YesNo };
enum class MessageBoxIcon { None, Information, Warning, Error };
enum class MessageBoxResult { Ok, Cancel, Yes, No };

struct RecordedMessageBox {
    std::string caption;  // as the caller passed it: Windows-1251, or UTF-8 when `utf8`
    std::string text;
    MessageBoxButtons buttons = MessageBoxButtons::Ok;
    MessageBoxIcon icon = MessageBoxIcon::None;
    bool utf8 = false;
    std::string TextUtf8() const;
};

// Shows a modal message box (text and caption in Windows-1251) and records it.
// Headless or in a scripted run it is only recorded and answers with its
// default button, the first.
MessageBoxResult ShowMessageBox(const std::string& text, const std::string& caption,
                                MessageBoxButtons buttons = MessageBoxButtons::Ok,
                                MessageBoxIcon icon = MessageBoxIcon::None);

// The same with text and caption in UTF-8 (translated words in any script).
MessageBoxResult ShowMessageBoxUtf8(const std::string& text, const std::string& caption,
                                    MessageBoxButtons buttons = MessageBoxButtons::Ok,
                                    MessageBoxIcon icon = MessageBoxIcon::None);

// Every message box so far, oldest first.
std::vector<RecordedMessageBox> RecordedMessageBoxes();
void ClearRecordedMessageBoxes();

}  // namespace platform
