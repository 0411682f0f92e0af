#pragma once
#include <string>

class TSpritePicture;

// What the world's sprites need from the game around them: their pictures,
// their sound effects and the game's random numbers. The main window gives
// the real ones; tests give fakes.
class IWorldServices {
public:
    virtual ~IWorldServices() = default;

    // The named picture of the world's image list, or null.
    virtual TSpritePicture* GamePicture(const std::string& name) = 0;
    // Plays the named sound effect ("coin", "bite"); an unknown name plays nothing.
    virtual void PlaySoundEffect(const std::string& name) = 0;
    // A random integer 0 .. n - 1 from the game's one generator (0 when n <= 0).
    virtual int Random(int n) = 0;
};
