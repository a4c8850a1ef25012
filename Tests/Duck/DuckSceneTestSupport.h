#pragma once

// The duck tests' rig is the one every character scene's tests share.
#include "CharacterSceneRig.h"
