#pragma once

// Everything a scene is made with, in one include.

#include "Overlay/SceneKit/Animated.h"
#include "Overlay/SceneKit/Blur.h"
#include "Overlay/SceneKit/CachedLayer.h"
#include "Overlay/SceneKit/CharacterScene.h"
#include "Overlay/SceneKit/Curve.h"
#include "Overlay/SceneKit/Gradients.h"
#include "Overlay/SceneKit/GroupOpacity.h"
#include "Overlay/SceneKit/HitRegions.h"
#include "Overlay/SceneKit/MeetingCard.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"
#include "Overlay/SceneKit/Scene.h"
#include "Overlay/SceneKit/SceneClock.h"
#include "Overlay/SceneKit/SceneColor.h"
#include "Overlay/SceneKit/SceneFonts.h"
#include "Overlay/SceneKit/SceneHost.h"
#include "Overlay/SceneKit/SceneRenderer.h"
#include "Overlay/SceneKit/SceneSymbol.h"
#include "Overlay/SceneKit/SceneText.h"
#include "Overlay/SceneKit/StageTimeline.h"
