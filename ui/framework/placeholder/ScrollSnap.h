#pragma once
// Snaps a placeholder list after the user lets go: once the scroll has settled, the content
// glides so that the entry nearest the snap point of the viewport (its middle by default)
// rests on it. SnapToIndex eases to a numbered entry (spacers count) in 0.3 s. It moves the
// content itself, frame by frame on game time (a time scale of 0 holds it).
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/events/UIEvent.h"
#include "engine/ui/widgets/ScrollRect.h"

class IFS_Data;
class IFS_PlaceHolder;

class ScrollSnap : public eng::Component {
 public:
  bool enableSnap = true;
  float snapSpeed = 10.f;  // the glide's speed floor is snapSpeed x 50 units per second
  float snapThreshold = 0.1f;
  float snapDeceleration = 0.92f;
  float velocityPredictionFactor = 0.5f;
  float snapPositionNormalized = 0.5f;
  float scrollStopDelay = 0.15f;
  float velocityThreshold = 10.f;

  void SetEnableSnap(bool enable) { enableSnap = enable; }
  void SetSnapPosition(float normalizedPosition);
  void SetSnapSpeed(float speed);
  void SnapToIndex(int index);

  void OnBeginDrag();
  void OnEndDrag();
  void OnScrollValueChanged(eng::Vector2 position);

  bool IsSnapping() const { return isSnapping; }
  bool IsDragging() const { return isDragging; }
  bool IsWaitingForStop() const { return stopCheckRunning; }

  // ---- pure reads
  float GetSnapPositionInViewport() const;
  float GetItemPositionInViewport(const IFS_PlaceHolder& item, eng::Vector2 contentPosition) const;
  float GetItemPositionInViewport(const IFS_PlaceHolder& item) const;
  eng::Vector2 CalculatePredictedPosition() const;
  const IFS_PlaceHolder* FindNearestItemToSnapPosition() const;
  eng::Vector2 CalculateSnapTargetPosition(const IFS_PlaceHolder& item) const;

  // Authoring limits of the settings (the template loader runs them when the list loads).
  void OnValidate() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  static void Fields(eng::FieldTable<ScrollSnap>& t) {
    ENG_FIELD_LIST(t, enableSnap, snapSpeed, snapThreshold, snapDeceleration, velocityPredictionFactor,
                   snapPositionNormalized, scrollStopDelay, velocityThreshold);
  }

 private:
  bool Vertical() const;
  float AxisVelocity() const;
  eng::Vector2 ContentPosition() const;
  void SetContentPosition(eng::Vector2 p);
  void PutOnTarget(eng::Vector2 target);
  void StopRoutines();
  void StartSnapping();
  void LaunchStopCheck();
  eng::Task<void> CheckScrollStop(int run);
  eng::Task<void> SnapToNearestItem(int run);
  eng::Task<void> SnapToSpecificItem(eng::Vector2 target, int run);
  eng::Task<void> EaseTo(eng::Vector2 target, int run);

  eng::Ref<IFS_Data> listData;
  eng::Ref<eng::ScrollRect> scrollView;
  bool isSnapping = false;
  bool isDragging = false;
  bool stopCheckRunning = false;
  eng::Task<void> snapRoutine;
  eng::Task<void> stopCheckRoutine;
  int snapRun = 0;  // which snap routine may still write (a stopped one ends at its next wait)
  int stopRun = 0;
  double lastScrollTime = 0.0;
  eng::UIEvent<eng::Vector2>::Handle valueListener = 0;
};
