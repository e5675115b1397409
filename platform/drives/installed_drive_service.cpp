#include "platform/drives/installed_drive_service.h"

#include "platform/drives/linux_drive_service.h"

#include <atomic>

namespace {

std::atomic<DriveService*> installedService{nullptr};

} // namespace

DriveService& driveService()
{
    // Its letters must stay the same for the life of the program.
    static LinuxDriveService linuxService;
    DriveService* service = installedService.load();
    return service ? *service : linuxService;
}

void setDriveService(DriveService* service)
{
    installedService.store(service);
}
