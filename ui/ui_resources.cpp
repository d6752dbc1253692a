/*
 * Registers the compiled-in Qt resources on the first call; later calls do nothing.
 */
#include "ui_resources.h"

#include <QtGlobal>

void initUiResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    Q_UNUSED(registered);
}
