#pragma once

#include "model/b.h"
