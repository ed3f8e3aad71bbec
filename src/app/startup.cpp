#include "app/startup.h"

#include "app/app.h"
#include "main_window/win_main.h"

int RunZozado(int &argc, char **argv, const std::function<void()> &started)
{
    class App app(argc, argv);
    winMain();
    if (started)
        started();
    return app.exec();
}
