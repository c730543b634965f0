/*
 * Searches and walks a transform's children, resets and turns transforms, and tests a view cone.
 * Both name searches hand a predicate to one recursive Search. The bulk child operations go
 * through ForEveryChild, which tolerates children vanishing during the walk. Need rejects a null
 * transform before it is used.
 */
#include "framework/core/TransformExtensions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"

namespace {
// The case-blind path folds byte by byte with std::tolower, so it reaches single-byte letters
// only. The unsigned char casts matter because tolower is undefined for the negative values that
// UTF-8 bytes can have as char.
bool ContainsOrdinal(std::string_view hay, std::string_view needle, bool ignoreCase) {
  if (!ignoreCase) return hay.find(needle) != std::string_view::npos;
  auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
  auto it = std::search(hay.begin(), hay.end(), needle.begin(), needle.end(),
                        [&](char a, char b) { return lower(static_cast<unsigned char>(a)) == lower(static_cast<unsigned char>(b)); });
  // An empty needle in an empty hay makes search return end; the second test keeps that a match,
  // as find does on the other path.
  return it != hay.end() || needle.empty();
}
// The parent's own name is not tested. Null means that no descendant matched.
template <typename P>
eng::Transform* Search(const eng::Transform* parent, const P& match) {
  for (eng::Transform* child : parent->children()) {
    if (match(child->gameObject()->name())) return child;
    if (eng::Transform* deeper = Search(child, match)) return deeper;
  }
  return nullptr;
}
}  // namespace

eng::Transform* TransformExtensions::FindChildContains(const eng::Transform* parent, std::string_view text, bool ignoreCase) {
  return Search(Need(parent), [&](const std::string& n) { return ContainsOrdinal(n, text, ignoreCase); });
}

// Matches the exact name at any depth, not just among the direct children.
eng::Transform* TransformExtensions::FindChildDirectly(const eng::Transform* parent, std::string_view name) {
  return Search(Need(parent), [&](const std::string& n) { return n == name; });
}

std::vector<eng::Transform*> TransformExtensions::Children(const eng::Transform* parent) { return Need(parent)->children().ToVector(); }

void TransformExtensions::ForEveryChild(const eng::Transform* parent, const std::function<void(eng::Transform*)>& action) {
  Need(parent);
  // The count is read again at each step because an action may remove more than its own child: if
  // the call for index 2 of three empties the parent, indices 1 and 0 are skipped.
  for (int i = parent->childCount() - 1; i >= 0; --i)
    if (i < parent->childCount()) action(parent->GetChild(i));
}

void TransformExtensions::DestroyChildren(const eng::Transform* parent) {
  ForEveryChild(parent, [](eng::Transform* c) { eng::Object::Destroy(c->gameObject()); });
}
void TransformExtensions::DestroyChildrenImmediate(const eng::Transform* parent) {
  ForEveryChild(parent, [](eng::Transform* c) { eng::Object::DestroyImmediate(c->gameObject()); });
}
void TransformExtensions::EnableChildren(const eng::Transform* parent) {
  ForEveryChild(parent, [](eng::Transform* c) { c->gameObject()->SetActive(true); });
}
void TransformExtensions::DisableChildren(const eng::Transform* parent) {
  ForEveryChild(parent, [](eng::Transform* c) { c->gameObject()->SetActive(false); });
}

// Position and rotation are set in world space but scale is local, so a scaled parent still
// affects the final size.
void TransformExtensions::Reset(eng::Transform* t) {
  Need(t)->SetPosition(eng::Vec3::zero);
  t->SetRotation(eng::kIdentityRotation);
  t->SetLocalScale(eng::Vec3::one);
}
void TransformExtensions::ResetLocal(eng::Transform* t) {
  Need(t)->SetLocalPosition(eng::Vec3::zero);
  t->SetLocalRotation(eng::kIdentityRotation);
  t->SetLocalScale(eng::Vec3::one);
}
void TransformExtensions::ResetLocalScale(eng::Transform* t) { Need(t)->SetLocalScale(eng::Vec3::one); }
void TransformExtensions::SetLocalScale(eng::Transform* t, float s) { Need(t)->SetLocalScale(eng::Vector3(s, s, s)); }

// Takes over its own x, so the aim has no x part: from (1,0,0), target (5,2,3) becomes (1,2,3) and
// the direction (0,2,3).
void TransformExtensions::LookAtByX(eng::Transform* t, const eng::Vector3& target) {
  eng::Vector3 p = target;
  p.x = Need(t)->position().x;
  t->LookAt(p);
}
void TransformExtensions::LookAtByY(eng::Transform* t, const eng::Vector3& target) {
  eng::Vector3 p = target;
  p.y = Need(t)->position().y;
  t->LookAt(p);
}
void TransformExtensions::LookAtByZ(eng::Transform* t, const eng::Vector3& target) {
  eng::Vector3 p = target;
  p.z = Need(t)->position().z;
  t->LookAt(p);
}

bool TransformExtensions::InRangeOf(const eng::Transform* source, const eng::Transform* target, float maxDistance, float maxAngle) {
  // Height is dropped from the offset only; the forward vector below keeps its y, so pitching the
  // source widens the angle to a target level ahead.
  eng::Vector3 d = Need(target)->position() - Need(source)->position();
  d.y = 0.f;
  if (glm::length(d) > maxDistance) return false;
  const eng::Vector3 f = source->forward();
  const float lengths = glm::length(d) * glm::length(f);
  // A target straight above or below, or at the same spot, has no horizontal direction and counts
  // as dead ahead.
  float angle = 0.f;
  // Rounding can push the quotient slightly past 1, where acos gives NaN and the comparison below
  // would fail.
  if (lengths >= 1e-15f) angle = std::acos(std::clamp(glm::dot(d, f) / lengths, -1.f, 1.f)) * 57.29578f;
  // A maxAngle of 90 accepts up to 45 degrees on either side.
  return angle <= maxAngle * 0.5f;
}
