#pragma once
// The support packs beside the pre-lose popup: a horizontal carousel of the packs that may
// show, one at a time. A short drag snaps to the nearest pack, a longer one steps a pack the
// other way; packs fade with their distance from the centre, and a tab marker per pack shows
// which is centred.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "data/config/SupportPackConfigSO.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "ui/framework/ImageStateHandle.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerDataReceiver.h"
#include "ui/screens/shop/SupportPackBase.h"
#include "ui/screens/shop/SupportPackLayerData.h"

class UISupportPackLayer : public LayerBase, public ILayerData<SupportPackLayerData> {
 public:
  static constexpr float DragSampleInterval = 0.033f;
  static constexpr float InputDelay = 0.5f;

  // Left empty in the template: the loaded configuration is taken.
  std::shared_ptr<SupportPackConfigSO> supportPackConfig;
  eng::Ref<eng::RectTransform> supportPackContainer;
  eng::Ref<eng::RectTransform> tabContainer;
  eng::Ref<ImageStateHandle> tabElement;
  eng::Ref<eng::ScrollRect> scrollRect;
  float snapDuration = 0.3f;
  float spacing = 20.f;
  float itemWidth = 720.f;
  float fadeDistance = 0.5f;  // kept for the editor; the fade spans 0.4 of the viewport
  float threshold = 20.f;

  static void Fields(eng::FieldTable<UISupportPackLayer>& t);
  bool WantsUpdate() const override { return true; }
  void Update() override;

  using LayerBase::InitData;
  void InitData(SupportPackLayerData data) override;
  void ShowLayerAsync() override;
  void CloseLayerAsync(bool force) override;

  void ShowPack(std::int32_t index, bool immediately);
  void SnapToItem(std::int32_t index);
  void SnapToNearestItem();
  void UpdatePackVisibility();
  void UpdateItemsAlpha();
  void OnPress(float pointerX) {
    isDragging = true;
    dragStartX = pointerX;
  }
  // The drag's end at pointer x: a snap below the threshold, else a step against the swipe.
  void OnRelease(float pointerX);

  // The normalised scroll position of pack i of n.
  static std::vector<float> ItemPositions(std::size_t n, float stride, float spacing);
  // The pack nearest a normalised position (half-way rounds to even), within the packs.
  static std::int32_t NearestIndex(float position, std::size_t n, float stride, float spacing);
  // The alpha of a pack whose centre is `distance` pixels from the viewport's centre.
  static float AlphaAt(float distance, float fadeSpan);

  const std::vector<SupportPackBase*>& ActivePacks() const { return activeSupportPacks; }
  std::int32_t CurrentIndex() const { return currentIndex; }
  const std::vector<float>& Positions() const { return itemPositions; }

 private:
  void BuildPacks(const SupportPackLayerData& data);
  void Measure();

  std::map<IAPCategory, eng::Ref<SupportPackBase>> supportPackInstances;
  std::vector<SupportPackBase*> activeSupportPacks;
  eng::Ref<eng::RectTransform> content;
  float contentWidth = 0.f;
  float viewportWidth = 0.f;
  bool isDragging = false;
  std::vector<float> itemPositions;
  std::int32_t currentIndex = 0;
  float viewportCenterX = 0.f;
  float fadeSpan = 0.f;
  float halfItemWidth = 0.f;
  float itemStride = 0.f;
  float lastDragSampleTime = 0.f;
  bool isClosed = true;
  float timeSinceShow = 0.f;
  float dragStartX = 0.f;
};
