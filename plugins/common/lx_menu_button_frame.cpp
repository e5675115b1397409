#include "plugins/common/lx_menu_button_frame.h"
