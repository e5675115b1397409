#include "service/controller/power_schedule_form.h"

#include "model/project/controller_models.h"
#include "model/project/screen_info.h"
#include "platform/local_time.h"
#include "service/controller/brightness_form.h"

PowerScheduleForm switchFormOf(const ScreenInfo& screen, const QTime& now)
{
    PowerScheduleForm form{screen.UseTimingForSwitch != 0, now, now};
    if (form.use) {
        form.on = timeOfDay(screen.StartTimeForSwitch);
        form.off = timeOfDay(screen.StopTimeForSwitch);
    }
    return form;
}

void storeSwitchForm(const PowerScheduleForm& form, ScreenInfo& screen)
{
    screen.StartTimeForSwitch = secondsOfDay(form.on);
    screen.StopTimeForSwitch = secondsOfDay(form.off);
    screen.UseTimingForSwitch = form.use ? 1 : 0;
}
