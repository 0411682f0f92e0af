// Program entry: sets the title, creates the main window and runs the loop.
#include <cstdio>
#include <exception>

#include "game/Unit_pr.h"
#include "platform/Headless.h"
#include "platform/MessageBox.h"

int main() {
    try {
        platform::Application application(platform::IsHeadless());
        application.SetTitle("Tidewick");
        application.CreateMainWindow(platform::WindowSettings{});
        TForm1 form(application, application.Clock());
        form.FormCreate();
        form.FormShow();
        application.Run();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tidewick: %s\n", e.what());
        platform::ShowMessageBox(e.what(), "Tidewick", platform::MessageBoxButtons::Ok, platform::MessageBoxIcon::Error);
        return 1;
    }
}
