// Two includes the boundary check must report, a Qt Widgets header and a header of a module that
// uses Qt Widgets, beside one it must not report.
#include "controls/color_combox.h"
#include "model/project/screen.h"

#include <QComboBox>
