#include "service/switch_form.h"

#include "model/project/card_type_table.h"
#include "model/project/screen_info.h"
#include "platform/local_time.h"
#include "service/brightness_form.h"

SwitchForm switchFormOf(const ScreenInfo& screen, const QTime& now)
{
    SwitchForm form{screen.UseTimingForSwitch != 0, now, now};
    if (form.use) {
        form.on = timeOfDay(screen.StartTimeForSwitch);
        form.off = timeOfDay(screen.StopTimeForSwitch);
    }
    return form;
}

void storeSwitchForm(const SwitchForm& form, ScreenInfo& screen)
{
    screen.StartTimeForSwitch = secondsOfDay(form.on);
    screen.StopTimeForSwitch = secondsOfDay(form.off);
    screen.UseTimingForSwitch = form.use ? 1 : 0;
}
