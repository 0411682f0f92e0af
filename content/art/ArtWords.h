#pragma once
// The words drawn into pictures, in the language being drawn, and the check
// that each of them fits its place.
//
// Every text a picture shows goes through Say(), which gives the current
// language's words for the English text and marks the picture being drawn as
// one with words. The pipeline draws every picture in English once; in each
// other language it draws again only the pictures with words, and takes the
// English drawing of every other picture.
//
//     art::DrawTextInBox(cr, font, art::Say("Options"), box, art::Align::Center);
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ImageListFile.h"

namespace art {

// A language to draw pictures in.
struct Language {
    std::string code = "en";
    std::unordered_map<std::string, std::string> words;  // English -> UTF-8 translation
    std::string family;  // the face of every text, for a script the game's faces lack; empty: theirs
};

// A text that does not fit its place even at the smallest size allowed.
struct FitProblem {
    std::string picture;
    std::string text;
    double width = 0;  // at the smallest size
    double room = 0;
};

// One drawing run on this thread: the language, the English pictures that
// stand in for pictures without words, and what the run finds.
struct DrawingRun {
    Language language;
    // Pictures known to have words (from the English run); with `english`
    // set, only these are drawn and the others are taken from it.
    std::set<std::string> worded;
    const std::map<std::string, TZilPictureEntry>* english = nullptr;
    // Found while drawing.
    std::set<std::string> saidWords;  // pictures that drew words
    std::vector<std::string> texts;  // every English text said, once, in the order first said
    std::vector<FitProblem> problems;
};

// Makes `run` the current one on this thread while it lives (English with nothing taken when none is).
class CurrentRun {
public:
    explicit CurrentRun(DrawingRun& run);
    ~CurrentRun();
    CurrentRun(const CurrentRun&) = delete;
    CurrentRun& operator=(const CurrentRun&) = delete;

private:
    DrawingRun* previous_;
};

const Language& DrawingLanguage();

// The current language's words for an English text, or the text itself when
// it has none. Marks the picture being drawn as one with words.
std::string Say(std::string_view english);

// Draws the picture named `name` with `draw`, or takes its English drawing
// when the run takes the pictures without words from English.
TZilPictureEntry DrawPicture(const std::string& name, const std::function<TZilPictureEntry()>& draw);

// Texts may shrink to this share of their size to fit; below it they do not fit.
inline constexpr double kSmallestTextScale = 0.78;
// Notes a text too wide for its place in the picture being drawn.
void ReportFitProblem(std::string_view text, double width, double room);

// The pseudo-language of the fit check: the English text with accents on its
// letters and made 40 % longer (in characters), in brackets, its "%s" and "%d" kept.
std::string PseudoText(std::string_view english);

}  // namespace art
