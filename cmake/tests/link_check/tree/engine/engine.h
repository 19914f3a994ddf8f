#pragma once
// Computes; includes only what it names.
#include "middle/middle.h"
