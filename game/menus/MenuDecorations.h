#pragma once
#include "engine/ZorvaSprite.h"

class TForm1;

// A light ray of the menu background that pulses its alpha up and down.
class TMenuLight : public TSprite {
public:
    TMenuLight(TZorvaSprite* engine, TForm1& form, float x, float y, int kind);
    void DoMove(float delta) override;

    int FadeDirection = 1;
    bool Active = true;
};

// A bubble of the pointer's trail: drifts down, wobbles, grows and fades.
class TCursorBallon : public TSprite {
public:
    TCursorBallon(TZorvaSprite* engine, TForm1& form, float x, float y, int lifetime);
    void DoMove(float delta) override;

    int Age = 1;
    int Lifetime = 0;

private:
    TForm1& Form;
};

// The pulsing highlight bar of the player list; follows the chosen line.
class TChooseLine : public TSprite {
public:
    TChooseLine(TZorvaSprite* engine, TForm1& form, float x, float y);
    void DoMove(float delta) override;

    int FadeStep = 5;

private:
    TForm1& Form;
};

// An animated key picture of the help screen (arrows, letters, Esc, Enter).
class THelpButton : public TSprite {
public:
    THelpButton(TZorvaSprite* engine, TForm1& form, float centreX, float centreY, int kind);
    void DoMove(float delta) override;

    int Counter = 1;
};
