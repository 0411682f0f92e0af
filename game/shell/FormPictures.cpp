// Pictures and the pointer as the main window's sprites see them.
#include "game/Unit_pr.h"

TSpritePicture* TForm1::MenuPicture(const std::string& name) { return ZorvaImageList1.Find(name); }

TSpritePicture* TForm1::GamePicture(const std::string& name) { return GameImageList.Find(name); }

TPoint TForm1::PointerPosition() const {
    const TPoint client{App.PointerX() - App.WindowLeft(), App.PointerY() - App.WindowTop()};
    // A pointer that follows the mouse messages is in back-buffer pixels already.
    if (App.PointerFollowsMessages()) return client;
    return ZorvaScreen1.ClientToBackBuffer(client);
}
