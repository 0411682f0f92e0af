/*
 * Small menu sprites that each set themselves up in a constructor and change a little on every
 * DoMove. The lights and the choose line pulse their alpha between two bounds by reversing
 * direction at each end. The balloon sinks, jiggles, grows and fades, then kills itself when its
 * age reaches its lifetime. The help buttons step through eight patterns, one every ten moves. The
 * starting alphas, directions and patterns come from the form's Random.
 */
#include "game/menus/MenuDecorations.h"

#include "game/Unit_pr.h"

TMenuLight::TMenuLight(TZorvaSprite* engine, TForm1& form, float x, float y, int kind) : TSprite(engine) {
    SetImage(form.MenuPicture(kind == 0 ? "light1" : "light2"));
    SetName("menulight");
    SetX(x);
    SetY(y);
    SetPatternIndex(0);
    SetZ(15);
    SetAlpha(form.Random(255));
    // Random(10) below 5 starts the light fading out; any other value starts it fading in.
    FadeDirection = form.Random(10) < 5 ? -1 : 1;
    Active = true;
}

void TMenuLight::DoMove(float) {
    if (!Active) return;
    if (FadeDirection <= 0) {
        // The direction turns at 0 and above 254; alpha moves by 1 per move, so one pass takes
        // about 255 moves.
        if (Alpha <= 0) FadeDirection = 1;
        else SetAlpha(Alpha + FadeDirection);
    } else {
        if (Alpha > 254) FadeDirection = -1;
        else SetAlpha(Alpha + FadeDirection);
    }
}

TCursorBallon::TCursorBallon(TZorvaSprite* engine, TForm1& form, float x, float y, int lifetime)
    : TSprite(engine), Form(form) {
    SetImage(form.MenuPicture("ballon"));
    SetName("cursorballon");
    SetX(x);
    SetY(y);
    SetPatternIndex(0);
    SetZ(8000);
    SetAlpha(255);
    Age = 1;
    Lifetime = lifetime;
}

void TCursorBallon::DoMove(float) {
    // Sinks 3/7 of a pixel every move, even after it has faded.
    SetY(Y + 3.0f / 7.0f);
    ++Age;
    // The jiggle, growth and fading stop once alpha is 5 or less.
    if (Alpha > 5) {
        SetX(X + (Form.Random(6) - 1) / 3.0f);
        ScaleX += 0.01f;
        ScaleY += 0.01f;
        SetAlpha(Alpha - 4);
    }
    // Dies at Lifetime whatever its alpha is.
    if (Age >= Lifetime) Kill();
}

TChooseLine::TChooseLine(TZorvaSprite* engine, TForm1& form, float x, float y) : TSprite(engine), Form(form) {
    SetImage(form.MenuPicture("chooseline"));
    SetName("chooseline");
    SetX(x);
    SetY(y);
    SetPatternIndex(0);
    SetZ(610);
    SetAlpha(100 + form.Random(100));
    FadeStep = 5;
}

void TChooseLine::DoMove(float) {
    // Follows ChooseIndex at 18 pixels a row from y 200: index 3 puts it at 254.
    SetY(static_cast<float>(Form.ChooseIndex * 18 + 200));
    if (FadeStep <= 0) {
        if (Alpha <= 100) FadeStep = 5;
        else SetAlpha(Alpha + FadeStep);
    } else {
        // Pulses between about 100 and 250 in steps of 5.
        if (Alpha >= 250) FadeStep = -5;
        else SetAlpha(Alpha + FadeStep);
    }
}

namespace {
constexpr const char* kHelpPictures[] = {"bm_arrows", "bm_words", "bm_esc", "bm_enter"};
}  // namespace

THelpButton::THelpButton(TZorvaSprite* engine, TForm1& form, float centreX, float centreY, int kind) : TSprite(engine) {
    // A kind outside 0..3 falls back to the first picture.
    SetImage(form.MenuPicture(kHelpPictures[kind < 0 || kind > 3 ? 0 : kind]));
    SetName("help_button");
    Visible = false;
    SetPatternIndex(form.Random(8));
    Counter = 1;
    // Centring comes after SetImage so that Width and Height are those of the picture.
    SetX(centreX - Width / 2.0f);
    SetY(centreY - Height / 2.0f);
    SetZ(55);
}

void THelpButton::DoMove(float) {
    // Counter starts at 1 and hits 10 on the tenth call, so the pattern advances every ten moves,
    // wrapping from 7 to 0.
    if (Counter % 10 == 0) {
        SetPatternIndex(PatternIndex >= 7 ? 0 : PatternIndex + 1);
        Counter = 0;
    }
    ++Counter;
}
