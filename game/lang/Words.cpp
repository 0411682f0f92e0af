/*
 * Keeps one catalogue for the whole program in a function-local static, looks English texts up in
 * it and fills their placeholders. Tr falls back to the English key. FillIn and SplitAtPlaceholder
 * share one rule: "%%" stands for a literal percent sign. SplitAtPlaceholder therefore passes each
 * half through FillIn with no values, which turns "%%" into "%".
 */
#include "game/lang/Words.h"

namespace {

TMoCatalog& CurrentCatalog() {
    static TMoCatalog catalog;
    return catalog;
}

bool IsPlaceholder(std::string_view text, size_t at) {
    // The bounds test comes first so a lone '%' at the very end is never read past and is copied
    // as text.
    return at + 1 < text.size() && text[at] == '%' && (text[at + 1] == 's' || text[at + 1] == 'd');
}

}  // namespace

void UseWords(TMoCatalog catalog) { CurrentCatalog() = std::move(catalog); }

std::string Tr(std::string_view english) {
    const auto& translations = CurrentCatalog().Translations;
    const auto found = translations.find(std::string(english));
    return found != translations.end() ? found->second : std::string(english);
}

std::string FillIn(std::string_view text, std::initializer_list<std::string> values) {
    std::string out;
    auto next = values.begin();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') {
            out += '%';
            ++i;
        } else if (IsPlaceholder(text, i)) {
            // When the values run out the placeholder is simply dropped: "%s and %s" with {"a"}
            // gives "a and ".
            if (next != values.end()) out += *next++;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

TSplitText SplitAtPlaceholder(std::string_view text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%' && text[i + 1] == '%') {
            ++i;
        } else if (text[i] == '%' && text[i + 1] == 's') {
            // Only "%s" splits, and a "%d" in either half disappears because FillIn gets no
            // values: "Go %s now" gives "Go " and " now".
            return {FillIn(text.substr(0, i), {}), FillIn(text.substr(i + 2), {})};
        }
    }
    return {FillIn(text, {}), ""};
}
