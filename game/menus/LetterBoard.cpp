#include "game/menus/LetterBoard.h"

#include "engine/ZorvaGUIWidgets.h"

namespace {

// Windows-1251: Cyrillic capitals 0xC0..0xDF with Ё (0xA8) after Е; small letters 0xE0..0xFF with ё (0xB8).
std::string Letters(bool capitals) {
    std::string letters;
    for (char c = 'A'; c <= 'Z'; ++c) letters += capitals ? c : static_cast<char>(c - 'A' + 'a');
    const unsigned char first = capitals ? 0xC0 : 0xE0;
    for (int i = 0; i < 32; ++i) {
        letters += static_cast<char>(first + i);
        if (i == 5) letters += static_cast<char>(capitals ? 0xA8 : 0xB8);
    }
    for (char c = '0'; c <= '9'; ++c) letters += c;
    return letters;
}

}  // namespace

std::vector<TBoardKey> LetterBoardKeys(bool capitals) {
    std::vector<TBoardKey> keys;
    auto place = [&keys](TBoardKey key) {
        const int index = static_cast<int>(keys.size());
        key.Column = index % kBoardColumns;
        key.Row = index / kBoardColumns;
        keys.push_back(key);
    };
    for (char c : Letters(capitals)) place(TBoardKey{TBoardKey::Kind::Character, c});
    // The last row ends with the keys that do more than type.
    while (keys.size() % kBoardColumns != kBoardColumns - 4) place(TBoardKey{TBoardKey::Kind::Character, 0});
    for (TBoardKey::Kind kind :
         {TBoardKey::Kind::Capitals, TBoardKey::Kind::Space, TBoardKey::Kind::Delete, TBoardKey::Kind::Accept})
        place(TBoardKey{kind});
    std::erase_if(keys, [](const TBoardKey& k) { return k.What == TBoardKey::Kind::Character && k.Character == 0; });
    return keys;
}
