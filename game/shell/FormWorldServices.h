#pragma once
#include "game/world/WorldServices.h"

class TForm1;

// The world's services as the main window gives them: the pictures of its
// game image list, its sound effects and its random generator.
class TFormWorldServices final : public IWorldServices {
public:
    explicit TFormWorldServices(TForm1& form) : form_(form) {}

    TSpritePicture* GamePicture(const std::string& name) override;
    void PlaySoundEffect(const std::string& name) override;
    int Random(int n) override;

private:
    TForm1& form_;
};
