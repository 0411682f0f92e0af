#pragma once
#include <string>

#include "engine/ZorvaSprite.h"

class TForm1;

// A picture of the menus' image list shown as a sprite (menu screens, logos).
class TMenuScreen : public TSprite {
public:
    TMenuScreen(TZorvaSprite* engine, TForm1& form, double x, double y, int z, const std::string& imageName,
                const std::string& name, int alpha, bool visible);

protected:
    // For pictures of another image list.
    TMenuScreen(TZorvaSprite* engine, TSpritePicture* picture, double x, double y, int z, const std::string& name,
                int alpha, bool visible);
};

// The same for in-game overlays, whose pictures come from the game world's image list.
class TGameMenuScreen : public TMenuScreen {
public:
    TGameMenuScreen(TZorvaSprite* engine, TForm1& form, double x, double y, int z, const std::string& imageName,
                    const std::string& name, int alpha, bool visible);
};

// The game's own mouse pointer: follows the system pointer, animates through
// eight frames and leaves a trail of little bubbles while visible.
class TCursor : public TSprite {
public:
    TCursor(TZorvaSprite* engine, TForm1& form);
    void DoMove(float delta) override;
    // Not drawn while a pad works the menus.
    void DoDraw() override;

    int AnimTicks = 1;
    int TrailTicks = 0;
    double PrevX = 0;
    double PrevY = 0;

private:
    void FollowPointer();
    TForm1& Form;
};
