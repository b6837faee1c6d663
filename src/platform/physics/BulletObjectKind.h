// How the physics world marks its Bullet objects (platform-internal): the user index tells the
// kind, the user pointer is the record.
#pragma once

namespace platform {

enum BulletObjectKind : int { kBodyObject = 1, kColliderObject = 2 };

}  // namespace platform
