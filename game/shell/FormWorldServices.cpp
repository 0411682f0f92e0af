/*
 * Forwards each world service, pictures, sound effects and random numbers, straight to the main
 * window.
 */
#include "game/shell/FormWorldServices.h"

#include "game/Unit_pr.h"

TSpritePicture* TFormWorldServices::GamePicture(const std::string& name) { return form_.GamePicture(name); }

void TFormWorldServices::PlaySoundEffect(const std::string& name) { form_.PlaySoundEffect(name); }

int TFormWorldServices::Random(int n) { return form_.Random(n); }
