#pragma once
// What an all-hits ray test found on each shape it tried, kept from one frame to the next: a ray
// cast again along exactly the same line (the scope's range ray while the eye holds still) gets
// each shape's hits handed back without Bullet working them out again.
//
// A shape's hits on a ray are a function of the ray's two end points, the shape and the object's
// world transform only (an all-hits test never narrows the ray as it goes), so a record is used
// only when all three are bit for bit the same. Shapes are never changed in place (a change
// detaches the entry and builds new ones), so every record is dropped whenever any Bullet object
// leaves the world: a new object at a freed address can never pass for the old one.
//
// Records live two frames: those written this frame and those of the frame before; reading an
// older one copies it into this frame's table.
#include <btBulletCollisionCommon.h>

#include <array>
#include <cstdint>
#include <vector>

namespace pf::bullet {

class RayMemo {
 public:
  struct Hit {
    int child;
    btScalar fraction;
    btVector3 normal;
  };
  using Bits = std::array<uint32_t, 6>;   // the ray's end points
  using Pose = std::array<uint32_t, 12>;  // an object's world rotation and origin

  // Starts a ray (from, to) in the given frame.
  void BeginRay(const btVector3& from, const btVector3& to, uint64_t frame);
  // The hits recorded for `object` on the current ray, or nullptr (then the object's hits are
  // recorded: each Add until the next Find belongs to it).
  const std::vector<Hit>* Find(const btCollisionObject* object);
  void Add(const Hit& hit);
  // Every record goes (a Bullet object left the world).
  void Forget();

 private:
  struct Slot {
    uint64_t epoch = 0;  // valid while equal to its table's epoch
    Bits ray{};
    const btCollisionObject* object = nullptr;
    Pose pose{};
    std::vector<Hit> hits;
  };
  struct Table {
    std::vector<Slot> slots;
    uint64_t epoch = 1;
    size_t used = 0;
  };
  Slot* Probe(Table& t, const btCollisionObject* object, size_t hash);
  Slot* Insert(Table& t, const btCollisionObject* object, size_t hash);
  void Grow(Table& t);

  Table tables_[2];
  int current_ = 0;
  uint64_t frame_ = ~0ull;
  Bits ray_{};
  size_t rayHash_ = 0;
  Slot* recording_ = nullptr;
};

}  // namespace pf::bullet
