#pragma once

// Includes a file of the loop without being part of it.
#include "model/a.h"
