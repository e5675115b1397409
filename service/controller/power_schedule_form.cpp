#include "service/controller/power_schedule_form.h"

#include "model/project/controller_models.h"
#include "model/project/screen_info.h"
#include "platform/local_time.h"
#include "service/controller/brightness_form.h"

PowerScheduleForm switchFormOf(const ScreenInfo& screen, const QTime& now)
{
    PowerScheduleForm form{screen.timedSwitchInUse != 0, now, now};
    if (form.use) {
        form.on = timeOfDay(screen.switchOnTime);
        form.off = timeOfDay(screen.switchOffTime);
    }
    return form;
}

void storeSwitchForm(const PowerScheduleForm& form, ScreenInfo& screen)
{
    screen.switchOnTime = secondsOfDay(form.on);
    screen.switchOffTime = secondsOfDay(form.off);
    screen.timedSwitchInUse = form.use ? 1 : 0;
}
