#include "Overlay/SceneKit/Scene.h"

namespace velmo {

Scene::~Scene() = default;

} // namespace velmo
