#pragma once
#include "content/audio/XmWriter.h"

// The game's three pieces, written as patterns.
namespace content::audio {

XmModule MenuTheme();  // calm and catchy, D major
XmModule PlayTheme();  // upbeat and light, A minor / C major
XmModule LoseTheme();  // short and sad, D minor

}  // namespace content::audio
