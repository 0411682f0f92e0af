// The two pages the links open: about the game (controls, credits, making
// levels) and the extras (your own levels and pictures). Plain HTML with the
// look of the menus, no outside resources.
#include <string>

#include "content/art/exitscreen/ExitScreenArt.h"

namespace {

// One stylesheet, put inline into the head of both pages so that they load with no other files.
// The font list falls back from Comfortaa to DejaVu Sans to any sans-serif face, and the fixed
// background keeps the gradient still while the page scrolls. kbd is styled as a raised key cap,
// and pre scrolls sideways instead of widening the page.
const char* kStyle = R"(<style>
body { margin: 0; font-family: "Comfortaa", "DejaVu Sans", sans-serif; color: #fff8e4;
       background: linear-gradient(#2e8c9a 0, #0c4658 360px, #062a3a 900px, #021521 100%); background-attachment: fixed; }
main { max-width: 760px; margin: 0 auto; padding: 24px 28px 48px; }
header { text-align: center; }
header p { color: #a8d8da; margin-top: 0; }
section { background: rgba(6, 42, 58, 0.88); border: 2px solid #f4c04e; border-radius: 16px; padding: 6px 24px 16px; margin: 22px 0; }
h2 { color: #ffe9a0; font-size: 1.3em; }
a { color: #ffe9a0; }
table { border-collapse: collapse; }
td { padding: 4px 16px 4px 0; }
kbd { display: inline-block; min-width: 1.4em; text-align: center; padding: 2px 7px; border-radius: 6px;
      background: #e9f4f4; color: #06222e; font-family: inherit; font-weight: bold; box-shadow: 0 3px 0 #0e2f3a; }
code, pre { font-family: "DejaVu Sans Mono", monospace; color: #ddf6f4; }
pre { background: rgba(2, 21, 33, 0.8); padding: 12px; border-radius: 10px; overflow-x: auto; }
</style>)";

// Wraps a body in the shared document shell. `title` goes into the title element as it is, with no
// escaping, so it must not contain markup characters. The shell opens header and places the title
// picture but leaves header open: each body must begin with the rest of the header and close it
// itself, as both pages here do.
std::string Page(const std::string& title, const std::string& body) {
    // The picture and the pages' links use relative paths, so title.png, about.html and
    // extras.html must sit in one folder. The first operand is a literal, but adding `title` makes
    // the whole chain std::string concatenation, which is how the const char* kStyle can be added.
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title + "</title>\n" +
           kStyle +
           "\n</head>\n<body>\n<main>\n<header>\n<img src=\"title.png\" alt=\"Tidewick\" width=\"420\" "
           "height=\"110\">\n" +
           body + "</main>\n</body>\n</html>\n";
}

}  // namespace

// Text of the about page. Its figures (27 levels, nine groups of three, 30 points a treasure, the
// heart before the lives) match the help screens' sentences, so change them together; 20 columns
// of 40 pixels by 15 rows of 35 make 800 by 525. The section id "levels" is the target of the
// extras page's about.html#levels link.
std::string AboutPage() {
    // Inside the raw string, HTML entities stand for the arrows and the ampersand; a bare & for
    // the coin character would be read as the start of an entity, hence &amp;.
    return Page("About Tidewick", R"(<p>A deep-sea treasure hunt</p>
</header>

<section>
<h2>The game</h2>
<p>Steer your diver through 27 underwater levels, each one screen large. Take every coin and crystal on a
level to finish it, while the fish try to bite. Rock and bricks block the way, and the diver sinks slowly
unless you swim up. The levels come in nine groups of three: finish the last level of a group to open the
next group for your player.</p>
<p>Each treasure is worth 30 points. Your heart takes the first bite for you; after that a bite costs one of
your three lives. The ten best scores stay in the high-score table.</p>
</section>

<section>
<h2>Controls</h2>
<table>
<tr><td><kbd>&larr;</kbd> <kbd>&uarr;</kbd> <kbd>&darr;</kbd> <kbd>&rarr;</kbd> or <kbd>W</kbd> <kbd>A</kbd> <kbd>S</kbd> <kbd>D</kbd></td><td>swim</td></tr>
<tr><td><kbd>G</kbd></td><td>a burst of gas bubbles (once every few seconds)</td></tr>
<tr><td><kbd>P</kbd></td><td>pause</td></tr>
<tr><td><kbd>Esc</kbd></td><td>leave a screen; in a level, the menu to stop the game</td></tr>
<tr><td><kbd>Enter</kbd></td><td>confirm</td></tr>
</table>
<p>The options set the music, the sound level, full screen and a short note that travels with the scores you upload.</p>
</section>

<section id="levels">
<h2>Making levels</h2>
<p>Every level is a small text file in the game's <code>levels</code> folder, <code>level01.txt</code> to
<code>level27.txt</code> (<code>/usr/share/tidewick/levels</code> when the game is installed). The game plays
their compiled forms, <code>Data/data1.vdata</code> to <code>data27.vdata</code>; <code>tidewick-data
level-build</code> compiles a text. Copy the game folder somewhere you can write, change a level there, build
it and start the game from the copy (it keeps its own players and scores there):</p>
<pre>cp -r /usr/share/tidewick ~/my-tidewick
cd ~/my-tidewick
tidewick-data level-build levels/level01.txt Data/data1.vdata
tidewick</pre>
<p>A level is 20 columns by 15 rows of 40 by 35 pixel cells. It has three maps of the same size (the solid
ground and bricks, the decorations and the treasure) and up to eleven fish:</p>
<pre>title: First Dive
cell: 40 35
start: 100 90

solid:
....................
11111111111111111111

treasure:
....$.......*.......

fish kind=3 speed=0.8 start=600,200 path=600,200 200,200</pre>
<p>In the solid map <code>1</code>, <code>2</code>, <code>3</code> are sand, earth and rock, <code>A</code>
to <code>F</code> are bricks; in the decoration map <code>c</code>, <code>d</code> are corals and
<code>u</code>, <code>v</code>, <code>w</code> sea grass; treasure is <code>*</code> (a crystal),
<code>$</code> and <code>&amp;</code> (coins). A fish swims from its start along up to ten path points and
round again. <code>tidewick-data level-build</code> warns when the diver cannot reach a treasure from the
start or a fish starts too close to the diver; <code>levels/README.md</code> has the whole format.</p>
</section>

<section>
<h2>Credits</h2>
<p>Made by the Tidewick team. Every picture is drawn by code with cairo, every sound and every piece of music
is synthesized by the game's own content pipeline, and every level is hand-made.</p>
<p>Fonts: Comfortaa, DejaVu and Liberation, under their free licences. Libraries: SDL 2, libpng, zlib,
FreeType, fontconfig, cairo, libopenmpt and libcurl.</p>
<p><a href="extras.html">Extras: your own levels and pictures &rarr;</a></p>
</section>
)");
}

// Text of the extras page. It links back to the about page twice, once to its levels section, so
// both links depend on that page's file name and id.
std::string ExtrasPage() {
    // As on the about page, the body starts inside the open header with its tagline and closes the
    // header itself.
    return Page("Tidewick extras", R"(<p>More to play with</p>
</header>

<section>
<h2>Your own levels</h2>
<p>All 27 levels come as text files in the game's <code>levels</code> folder, for you to change or
replace: see <a href="about.html#levels">making levels</a>. Start from a level you like, move the walls,
hide the treasure somewhere tricky, send a big fish after it, and build it with
<code>tidewick-data level-build</code>.</p>
</section>

<section>
<h2>Your own pictures</h2>
<p>The game's pictures live in two image lists, <code>Data/data1.zil</code> (the menus) and
<code>Data/data2.zil</code> (the game world). The <code>tidewick-data</code> tool unpacks them to PNG files
and packs them again:</p>
<pre>tidewick-data zil-unpack Data/data1.zil pics
# edit the PNG files, keeping their sizes
tidewick-data zil-pack pics Data/data1.zil</pre>
</section>

<section>
<h2>Challenges</h2>
<ul>
<li>Finish a group without losing a life.</li>
<li>Take every treasure of the Abyss without using your heart.</li>
<li>Beat the whole table: all ten places of the high scores.</li>
</ul>
<p><a href="about.html">&larr; About Tidewick</a></p>
</section>
)");
}
