#include "app/startup.h"

#include "app/app.h"
#include "main_window/win_main.h"
#include "presets/file_type_group.h"

int RunZozado(int &argc, char **argv, const std::function<void()> &started)
{
    // The file types exist before the application object and any dialog.
    FileTypeGroup1::_Initialize();
    class App app(argc, argv);
    winMain();
    if (started)
        started();
    return app.exec();
}
