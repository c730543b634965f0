/*
 * Keeps each object's placement relative to its parent and works out world values on demand by
 * walking up the parents, so no world matrix is stored that could go stale. World-space setters
 * run the other way, converting their argument through the parent into local fields. The sibling
 * list's methods are here too, since they edit link fields inside the transforms themselves.
 * Re-parenting joins the two halves: it records world values, moves the links, restores the values
 * through the new parent and only then sends notifications.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cctype>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

Transform::~Transform() { GuardJobWrite(); }

Matrix4x4 Transform::localToWorldMatrix() const {
  // Translation x rotation x scale written into the columns: the numbers the three-matrix
  // product gives (its other terms are zeros), without two full products per level.
  GuardJobRead();
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  Matrix4x4 m;
  m[0] = Vector4(r[0] * localScale_.x, 0.f);
  m[1] = Vector4(r[1] * localScale_.y, 0.f);
  m[2] = Vector4(r[2] * localScale_.z, 0.f);
  m[3] = Vector4(localPosition_, 1.f);
  // The parent's matrix stands on the left, so local placement applies first. Each call recurses
  // to the root, and its cost grows with depth.
  return parent_ ? parent_->localToWorldMatrix() * m : m;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
  GuardJobRead();
  if (!parent_) return localPosition_;
  // Only the parent's matrix is needed, as an object's own rotation and scale do not move its
  // origin. Under a parent at x = 10 with scale 2, a local x of 1 lands at 12.
  return Vector3(parent_->localToWorldMatrix() * Vector4(localPosition_, 1.f));
}

void Transform::SetPosition(const Vector3& p) {
  GuardJobWrite();
  // The reverse of position(): with that same parent, a world x of 12 is stored as 1.
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
  GuardJobRead();
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  GuardJobWrite();
  // Solves parent * local = q for local. Normalizing keeps rounding errors from building up over
  // repeated updates.
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
}

// Multiplies scales per axis and ignores rotation, so it is only approximate below a rotated
// parent with uneven scale.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 dir = worldPoint - position();
  // A target at the object's own position gives no direction to face, so the rotation stays as it
  // is.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(QuatLookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
  if (target) LookAt(target->position(), worldUp);
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
  // The local form turns the delta by the rotation but does not scale it: an object of scale 2
  // moved by 1 travels one world unit.
  if (worldSpace)
    SetPosition(position() + delta);
  else
    SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
  Quaternion r = QuatFromEuler(eulerDegrees);
  // Multiplying on the left turns about the world axes, on the right about the object's own axes.
  if (worldSpace)
    SetRotation(r * rotation());
  else
    SetLocalRotation(localRotation_ * r);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * Vector4(local, 1.f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(worldToLocalMatrix() * Vector4(world, 1.f));
}
Vector3 Transform::TransformDirection(const Vector3& local) const { return rotation() * local; }
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return glm::inverse(rotation()) * world;
}
Vector3 Transform::TransformVector(const Vector3& local) const {
  // With w = 0 the translation column drops out, while rotation and scale still apply;
  // TransformPoint uses w = 1 to include it.
  return Vector3(localToWorldMatrix() * Vector4(local, 0.f));
}
Vector3 Transform::InverseTransformVector(const Vector3& world) const {
  return Vector3(worldToLocalMatrix() * Vector4(world, 0.f));
}

// ---------------------------------------------------------------- sibling lists

SiblingList::Iterator& SiblingList::Iterator::operator++() {
  // The step reads the current element's link, and Unlink clears that link. Unlinking the current
  // element therefore ends the walk early; loops that change the list should go over ToVector()
  // instead.
  t_ = t_->nextSibling_;
  return *this;
}

// `before`, when given, must belong to this list; that is not checked. Into an empty list, both
// neighbours are null and `t` becomes first and last at once.
void SiblingList::InsertBefore(Transform* t, Transform* before) {
  t->nextSibling_ = before;
  t->prevSibling_ = before ? before->prevSibling_ : last_;
  if (t->prevSibling_)
    t->prevSibling_->nextSibling_ = t;
  else
    first_ = t;
  if (before)
    before->prevSibling_ = t;
  else
    last_ = t;
  t->linked_ = true;
  ++count_;
  cacheValid_ = false;
}

void SiblingList::Unlink(Transform* t) {
  // The flag says that the transform is in some list, not which one, so callers must pick the
  // right list, as OwnerList() does.
  if (!t->linked_) return;
  if (t->prevSibling_)
    t->prevSibling_->nextSibling_ = t->nextSibling_;
  else
    first_ = t->nextSibling_;
  if (t->nextSibling_)
    t->nextSibling_->prevSibling_ = t->prevSibling_;
  else
    last_ = t->prevSibling_;
  t->prevSibling_ = t->nextSibling_ = nullptr;
  t->linked_ = false;
  --count_;
  cacheValid_ = false;
}

Transform* SiblingList::At(int index) const {
  if (index < 0 || index >= count_) return nullptr;
  // Both ends are answered from the pointers, so taking the first or last element between changes
  // never pays for a cache rebuild.
  if (index == 0) return first_;
  if (index == count_ - 1) return last_;
  if (!cacheValid_) {
    cache_ = ToVector();
    cacheValid_ = true;
  }
  return cache_[static_cast<std::size_t>(index)];
}

// Walks the list from the front, so the cost grows with the position; -1 means not found.
int SiblingList::IndexOf(const Transform* t) const {
  int i = 0;
  for (const Transform* c = first_; c; c = c->nextSibling_, ++i)
    if (c == t) return i;
  return -1;
}

std::vector<Transform*> SiblingList::ToVector() const {
  std::vector<Transform*> out;
  out.reserve(static_cast<std::size_t>(count_));
  for (Transform* c = first_; c; c = c->nextSibling_) out.push_back(c);
  return out;
}

// The answer depends on parent_ and the object's scene_, so ask before changing either. A root
// without a scene has no list.
SiblingList* Transform::OwnerList() const {
  if (parent_) return &parent_->children_;
  const GameObject* go = gameObject();
  return go && go->scene_ ? &go->scene_->roots_ : nullptr;
}

// ---------------------------------------------------------------- hierarchy

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  // Setting the same parent again does nothing, not even change the sibling order. IsChildOf
  // counts a transform as its own child, so the next check also refuses parenting to itself.
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  GuardJobWrite();
  GameObject* go = gameObject();
  // A tree being torn down is freed as it stood; moving in or out of it would leave an
  // object half destroyed.
  if (go->IsDestroying() || (newParent && newParent->gameObject()->IsDestroying())) {
    // While the World quits every tree goes, and pools taking their objects back is expected.
    const World* world = World::CurrentOrNull();
    if (world == nullptr || !world->quitting())
      Log::Warning("'{}' not re-parented: it or its new parent is being destroyed", go->name());
    return;
  }
  World& world = World::Current();
  world.CheckTreeUnlocked("SetParent");
  // The active state and world values are read while the old parent is still linked; after the
  // move they would be computed through the new one.
  const bool wasActive = go->activeInHierarchy();
  const Vector3 wp = position();
  const Quaternion wr = rotation();
  const Vector3 ws = lossyScale();
  Transform* oldParent = parent_;

  // Only roots carry a scene; a detached child becomes a root of the scene it was in.
  Scene* scene = go->scene();
  if (SiblingList* list = OwnerList()) list->Unlink(this);
  parent_ = newParent;
  if (parent_) {
    parent_->children_.PushBack(this);
    go->scene_ = nullptr;
  } else {
    // The scene found before unlinking wins. Failing that, the object joins the scene being built,
    // then the active scene.
    Scene* s = scene ? scene : world.buildTargetScene();
    if (!s) s = SceneManager::GetActiveScene();
    go->scene_ = s;
    s->roots_.PushBack(this);
  }
  if (worldPositionStays) {
    // These setters convert through parent_, which already points to the new parent, so the local
    // fields come out right for the new place.
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1.f);
    // A world scale of 2 under a parent scale of 4 becomes 0.5 locally. On an axis where the
    // parent's scale is 0, the world scale is kept to avoid dividing by zero.
    localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                          ps.z != 0 ? ws.z / ps.z : ws.z);
  }
  // Refreshing the active state may end with this object or its old parent gone. The references
  // detect that, and the early return avoids touching a dead transform.
  Ref<GameObject> alive(go);
  Ref<GameObject> before(oldParent ? oldParent->gameObject() : nullptr);
  world.NoteHierarchyMoved();
  world.RefreshActive(go, wasActive);
  if (!alive) return;
  OnParentChanged();
  if (GameObject* b = before.Get()) b->transform()->OnChildrenChanged();
  // parent_ is read again here rather than using newParent, so the notification goes to whichever
  // parent is current by now.
  if (parent_) parent_->OnChildrenChanged();
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const { return children_.At(index); }

int Transform::GetSiblingIndex() const {
  const SiblingList* list = OwnerList();
  // A transform that is in no list reports 0, not -1.
  return list ? std::max(0, list->IndexOf(this)) : 0;
}

void Transform::SetSiblingIndex(int index) {
  SiblingList* list = OwnerList();
  if (!list || !linked_) return;
  list->Unlink(this);
  // The range is taken after unlinking, so the index is the final place. Moving A to 2 in A B C D
  // leaves B C D, inserts before D and gives B C A D.
  index = std::clamp(index, 0, list->size());
  list->InsertBefore(this, index == list->size() ? nullptr : list->At(index));
  if (World* world = World::CurrentOrNull()) world->NoteHierarchyMoved();
  if (parent_) parent_->OnChildrenChanged();
}

// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// True for the transform itself as well as for any ancestor; a null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

static bool NameMatches(std::string_view name, std::string_view want, NameMatch m) {
  switch (m) {
    case NameMatch::Exact: return name == want;
    // An empty search text matches every name here.
    case NameMatch::Contains: return name.find(want) != std::string_view::npos;
    case NameMatch::IgnoreCase:
      // Comparing sizes first keeps std::equal from reading past the end of the shorter `want`.
      return name.size() == want.size() &&
             std::equal(name.begin(), name.end(), want.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
             });
  }
  return false;
}

Transform* Transform::FindChild(std::string_view name, NameMatch match) const {
  for (Transform* c : children_)
    if (!c->gameObject()->IsDestroying() && NameMatches(c->gameObject()->name(), name, match)) return c;
  return nullptr;
}

// Depth first: a child is tested before its descendants, and those before the next sibling.
// Objects being destroyed are skipped with their whole subtree, and the starting transform itself
// is not tested.
Transform* Transform::FindDeep(std::string_view name, NameMatch match) const {
  for (Transform* c : children_) {
    if (c->gameObject()->IsDestroying()) continue;
    if (NameMatches(c->gameObject()->name(), name, match)) return c;
    if (Transform* d = c->FindDeep(name, match)) return d;
  }
  return nullptr;
}

// Walks the path one part at a time, ignoring empty parts and ".". "a//b/../c" goes to a, b, back
// to a, then c. A leading slash does not restart at the root, an empty path returns this
// transform, and ".." above a root gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (part == "..") {
      cur = cur->parent_;
    } else if (!part.empty() && part != ".") {
      cur = cur->FindChild(part);
    }
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

std::string Transform::GetPath() const {
  std::string p = gameObject()->name();
  // Names are put in front while climbing, so the text reads from the root down to this object.
  for (Transform* t = parent_; t; t = t->parent_) p = t->gameObject()->name() + "/" + p;
  return p;
}

}  // namespace eng
