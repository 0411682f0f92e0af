#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "tools/tidewick-scores/LevelScoreLimit.h"

// The score record as the game sends it, decoded with the game's codec:
//   type=0|name=N|score=S|key=K|p=TOKEN|add=NOTE|z=000
// Name and note are Windows-1251 and unescaped, so a "|" may stand in either:
// the name runs to the first "|score=", the note to the last "|z=".
struct TUploadRecord {
    std::string Type;
    std::string Name;
    long Score = 0;
    std::string Key;
    std::string Token;
    std::string Note;
};

// No game can score more than every treasure of every level.
inline constexpr long kMaxUploadScore = kLevelScoreLimit;
// The game's name and note edits take 12 characters.
inline constexpr size_t kMaxNameLength = 12;
inline constexpr size_t kMaxNoteLength = 12;

struct TRecordCheck {
    std::optional<TUploadRecord> record;
    std::string error;  // why the record was refused, when it was
};

// Splits a decoded record and checks what the record alone can say: type 0,
// a score from 0 to kMaxUploadScore, a name of 1 to kMaxNameLength characters
// with no control character and not only blanks, a note of at most
// kMaxNoteLength characters.
TRecordCheck ParseUploadRecord(std::string_view decoded);

// Decodes the "inf=" text with the game's codec and parses it.
TRecordCheck ParseEncodedUpload(std::string_view encoded);
