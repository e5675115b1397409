#include "service/service_host.h"

#include "model/project/korbit_doc.h"

CScreen* ServiceHost::selectedScreen()
{
    return document().GetScreen(selectedScreenIndex());
}
