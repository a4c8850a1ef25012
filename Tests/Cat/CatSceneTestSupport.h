#pragma once

#include "../Duck/DuckSceneTestSupport.h"
#include "SceneTestHelpers.h"
