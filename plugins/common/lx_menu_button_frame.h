#pragma once

// CLXMenuButtonFrame: the item editors' flat menu button (written by the helper "common27").
