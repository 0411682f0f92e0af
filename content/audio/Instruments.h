#pragma once
#include "content/audio/XmWriter.h"

// The synthesized instruments of the music. Every sample is tuned so that a
// note sounds at its own pitch; drums sound at their own rate on C-4.
namespace content::audio {

XmInstrument SoftBass();  // round fingered bass, sustains until key-off
XmInstrument WarmPad();  // slow detuned pad, sustains until key-off
XmInstrument MalletLead();  // mallet with a woody knock, one shot
XmInstrument Pluck(float brightness, const char* name);  // plucked string, one shot
XmInstrument Bell();  // glassy bell, one shot
XmInstrument FluteLead();  // breathy soft lead with vibrato, sustains until key-off
XmInstrument SoftKick();
XmInstrument SoftSnare();
XmInstrument ClosedHat();
XmInstrument Shaker();
XmInstrument Bubble();  // a short rising blip

// Drums are written as C-4: they play at their recorded rate.
constexpr int DrumNote = 60;

}  // namespace content::audio
