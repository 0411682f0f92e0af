/*
 * Keeps per-thread drawing state: CurrentRun installs a DrawingRun and restores the previous one
 * on destruction, so runs nest. DrawPicture marks which picture is being drawn while its callback
 * runs, and Say, called inside, translates through the current language and records that picture
 * and each new English text in the run. In a run with an English map, pictures not known to have
 * words are taken from it instead of drawn. ReportFitProblem collects texts that do not fit, and
 * PseudoText builds the accented, lengthened check text. With no run, English is used and nothing
 * is recorded.
 */
#include "content/art/ArtWords.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

const Language& English() {
    static const Language english;
    return english;
}

// tPicture points at DrawPicture's `name` argument and is only valid while its draw callback runs.
thread_local DrawingRun* tCurrentRun = nullptr;
thread_local const std::string* tPicture = nullptr;

// Accented stand-ins for the letters (Latin-1 and Latin Extended-A, which the game's faces have).
const char* const kAccentedSmall[26] = {"à", "ƀ", "ç", "ď", "é", "ƒ", "ğ", "ĥ", "î", "ĵ", "ķ", "ľ", "m",
                                        "ñ", "ö", "þ", "q", "ř", "š", "ť", "ü", "v", "ŵ", "x", "ý", "ž"};
const char* const kAccentedCapital[26] = {"À", "B", "Ç", "Ď", "É", "F", "Ğ", "Ĥ", "Î", "Ĵ", "Ķ", "Ľ", "M",
                                          "Ñ", "Ö", "Þ", "Q", "Ř", "Š", "Ť", "Ü", "V", "Ŵ", "X", "Ý", "Ž"};
// Filler that makes a text longer: accented words, as a longer translation would read.
constexpr std::string_view kFiller = " ŵöřðš ŵöřðš ŵöřðš ŵöřðš ŵöřðš ŵöřðš ŵöřðš ŵöřðš ŵöřðš ŵöřðš ŵöřðš";

// Counts code points by skipping UTF-8 continuation bytes.
size_t Characters(std::string_view utf8) {
    size_t count = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

CurrentRun::CurrentRun(DrawingRun& run) : previous_(tCurrentRun) { tCurrentRun = &run; }
CurrentRun::~CurrentRun() { tCurrentRun = previous_; }

const Language& DrawingLanguage() { return tCurrentRun != nullptr ? tCurrentRun->language : English(); }

// Texts are kept once, in first-said order; the picture is recorded only when Say runs inside
// DrawPicture.
std::string Say(std::string_view english) {
    if (tCurrentRun != nullptr) {
        if (tPicture != nullptr) tCurrentRun->saidWords.insert(*tPicture);
        auto& texts = tCurrentRun->texts;
        if (std::find(texts.begin(), texts.end(), english) == texts.end()) texts.emplace_back(english);
    }
    const auto& words = DrawingLanguage().words;
    const auto found = words.find(std::string(english));
    return found != words.end() ? found->second : std::string(english);
}

TZilPictureEntry DrawPicture(const std::string& name, const std::function<TZilPictureEntry()>& draw) {
    if (tCurrentRun != nullptr && tCurrentRun->english != nullptr && tCurrentRun->worded.count(name) == 0) {
        const auto found = tCurrentRun->english->find(name);
        if (found != tCurrentRun->english->end()) return found->second;
    }
    // The outer name is restored afterwards, so nested pictures credit words to the innermost,
    // then the outer one again.
    const std::string* outer = tPicture;
    tPicture = &name;
    TZilPictureEntry entry = draw();
    tPicture = outer;
    return entry;
}

void ReportFitProblem(std::string_view text, double width, double room) {
    if (tCurrentRun == nullptr) return;
    // Outside any picture the problem is filed under "?"; the first report of a picture and text
    // keeps its width and room.
    FitProblem problem{tPicture != nullptr ? *tPicture : std::string("?"), std::string(text), width, room};
    // A button's three looks say it once.
    for (const FitProblem& known : tCurrentRun->problems)
        if (known.picture == problem.picture && known.text == problem.text) return;
    tCurrentRun->problems.push_back(std::move(problem));
}

std::string PseudoText(std::string_view english) {
    std::string out = "[";
    for (size_t i = 0; i < english.size(); ++i) {
        const char c = english[i];
        if (c == '%' && i + 1 < english.size()) {
            out += english.substr(i, 2);  // a placeholder stays as it is
            ++i;
        } else if (c >= 'a' && c <= 'z') {
            out += kAccentedSmall[c - 'a'];
        } else if (c >= 'A' && c <= 'Z') {
            out += kAccentedCapital[c - 'A'];
        } else {
            out += c;
        }
    }
    // The brackets count toward the 40 %, and the +1 leaves room for the closing one. "Options"
    // has 7 characters, so wanted is 10; "[" plus 7 accented letters is 8, one filler blank makes
    // 9, and "]" makes 10. The filler is walked one UTF-8 character at a time, wrapping to its
    // start.
    const size_t wanted = static_cast<size_t>(std::ceil(Characters(english) * 1.4));
    for (size_t i = 0; Characters(out) + 1 < wanted;) {
        size_t length = 1;
        while (i + length < kFiller.size() && (static_cast<unsigned char>(kFiller[i + length]) & 0xC0) == 0x80)
            ++length;
        out += kFiller.substr(i, length);
        i = (i + length) % kFiller.size();
    }
    return out + "]";
}

}  // namespace art
