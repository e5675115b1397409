// Two includes the boundary check must report: a Qt Widgets header and a header of a module that
// uses Qt Widgets.
#include <QComboBox>
#include "controls/color_combox.h"
#include "model/screen.h"
