#pragma once
#include <string>
#include <vector>

// The letter board a pad player writes a name with: Latin and Cyrillic
// letters, digits, then the keys that switch capitals, type a blank, delete
// the last character and accept the name. Characters are Windows-1251.
struct TBoardKey {
    enum class Kind { Character, Capitals, Space, Delete, Accept } What = Kind::Character;
    char Character = 0;
    int Column = 0;
    int Row = 0;
};

inline constexpr int kBoardColumns = 13;
inline constexpr int kBoardRows = 6;

// The keys, in rows of kBoardColumns, with small or capital letters.
std::vector<TBoardKey> LetterBoardKeys(bool capitals);
