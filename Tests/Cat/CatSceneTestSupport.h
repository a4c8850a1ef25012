#pragma once

#include "SceneChecks.h"
