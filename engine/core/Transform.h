#pragma once
// Position, rotation and scale in a parent chain, and the sibling order of children.
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SiblingList.h"
#include "engine/math/MathTypes.h"

namespace eng {

enum class NameMatch { Exact, Contains, IgnoreCase };

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  bool WantsUpdate() const override { return false; }

  // Local pose.
  Vector3 localPosition() const {
    GuardJobRead();
    return localPosition_;
  }
  void SetLocalPosition(const Vector3& p) {
    GuardJobWrite();
    localPosition_ = p;
  }
  Quaternion localRotation() const {
    GuardJobRead();
    return localRotation_;
  }
  void SetLocalRotation(const Quaternion& q) {
    GuardJobWrite();
    localRotation_ = glm::normalize(q);
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) { localScale_ = s; }
  Vector3 localEulerAngles() const { return QuatToEuler(localRotation()); }
  void SetLocalEulerAngles(const Vector3& e) {
    GuardJobWrite();
    localRotation_ = QuatFromEuler(e);
  }

  // World pose.
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(QuatFromEuler(e)); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vec3::forward; }
  Vector3 right() const { return rotation() * Vec3::right; }
  Vector3 up() const { return rotation() * Vec3::up; }
  void SetForward(const Vector3& f) { SetRotation(QuatLookRotation(f)); }

  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec3::up);
  void LookAt(const Transform* target, const Vector3& worldUp = Vec3::up);
  void Translate(const Vector3& delta, bool worldSpace = false);
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const;
  Vector3 InverseTransformDirection(const Vector3& world) const;
  Vector3 TransformVector(const Vector3& local) const;
  Vector3 InverseTransformVector(const Vector3& world) const;

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Re-parents; keeps the world pose when asked (the default), else keeps the local values.
  // Moving an object runs OnEnable/OnDisable where its active-in-hierarchy state changes.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return children_.size(); }
  Transform* GetChild(int index) const;
  // In sibling order; iterate it without re-parenting or destroying (copy ToVector() first).
  const SiblingList& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* other) const;  // true for itself too

  // A direct child by name.
  Transform* Find(std::string_view path) const;  // "a/b/c", relative to this transform
  Transform* FindChild(std::string_view name, NameMatch match = NameMatch::Exact) const;
  Transform* FindDeep(std::string_view name, NameMatch match = NameMatch::Exact) const;
  // Path from the root ("Root/Child/Leaf").
  std::string GetPath() const;

  // Set by the job system while transform jobs may be running: called when the main thread
  // changes or reads the position or rotation of a transform, so a job writing it is
  // completed first (debug builds assert).
  static inline std::atomic<int> jobsWritingTransforms{0};
  static inline void (*jobWriteHook)(Transform*) = nullptr;
  static inline void (*jobReadHook)(const Transform*) = nullptr;
  // Notifications for subclasses (a rect transform re-lays out and refreshes its canvas).
  // They run after the change; the tree may be read but not edited from them.
  virtual void OnParentChanged() {}
  virtual void OnChildrenChanged() {}
  virtual void OnActiveSelfChanged() {}

 private:
  friend class GameObject;
  friend class World;
  friend class SiblingList;
  friend void DontDestroyOnLoad(GameObject* go);
  friend class TransformAccess;
  friend class TransformAccessArray;
  // The list this transform is linked in: its parent's children or its scene's roots.
  SiblingList* OwnerList() const;
  void GuardJobWrite() {
    if (jobsWritingTransforms.load(std::memory_order_relaxed) != 0) [[unlikely]] jobWriteHook(this);
  }
  void GuardJobRead() const {
    if (jobsWritingTransforms.load(std::memory_order_relaxed) != 0) [[unlikely]] jobReadHook(this);
  }
  Vector3 localPosition_{0.f};
  Quaternion localRotation_{1.f, 0.f, 0.f, 0.f};
  Vector3 localScale_{1.f};
  Transform* parent_ = nullptr;
  SiblingList children_;
  Transform* prevSibling_ = nullptr;
  Transform* nextSibling_ = nullptr;
  bool linked_ = false;
};

}  // namespace eng
