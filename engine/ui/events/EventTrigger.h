/*
 * Implements the UI handler interfaces on one component and passes each call, with its event kind,
 * to Run, which invokes the entries registered for that kind. ExecuteEvents finds handlers by
 * interface, not by entries, so an enabled trigger makes its object a handler for all these events
 * even when its list is empty. Placed on a child of a scroll list, for example, it becomes the
 * drag target instead of the list.
 */
#pragma once
// An event relay: forwards the pointer and selection events its object receives to
// listeners registered per event kind, at run time (a scroll snapper hears the end of a
// drag of a list it does not own).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumTable.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/UIEvent.h"

namespace eng {

enum class EventTriggerType {
  PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, Drop, Scroll, UpdateSelected, Select,
  Deselect, InitializePotentialDrag, BeginDrag, EndDrag, Submit, Cancel
};
// Repeats the enumerators by name, so a kind added to the enum has to be added here too.
ENG_ENUM_TABLE(EventTriggerType, PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, Drop, Scroll,
               UpdateSelected, Select, Deselect, InitializePotentialDrag, BeginDrag, EndDrag, Submit, Cancel)

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
 public:
  // One event kind with its own listener list.
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    UIEvent<BaseEventData&> callback;
  };
  bool WantsUpdate() const override { return false; }

  // Entries in the order added; several may share an event kind.
  std::vector<Entry>& triggers() { return triggers_; }
  // Adds an entry for `type` with one listener; returns the listener's handle.
  UIEvent<BaseEventData&>::Handle Add(EventTriggerType type, std::function<void(BaseEventData&)> fn);

  // Listeners get the event as BaseEventData&; for pointer kinds the object behind it is a
  // PointerEventData, so a listener that needs the position has to cast down.
  void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
  void OnInitializePotentialDrag(PointerEventData& e) override { Run(EventTriggerType::InitializePotentialDrag, e); }
  void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }
  void OnDrop(PointerEventData& e) override { Run(EventTriggerType::Drop, e); }
  void OnScroll(PointerEventData& e) override { Run(EventTriggerType::Scroll, e); }
  // Update, select and deselect come from the event system with a plain BaseEventData, so that
  // cast does not apply to them.
  void OnUpdateSelected(BaseEventData& e) override { Run(EventTriggerType::UpdateSelected, e); }
  void OnSelect(BaseEventData& e) override { Run(EventTriggerType::Select, e); }
  void OnDeselect(BaseEventData& e) override { Run(EventTriggerType::Deselect, e); }
  void OnSubmit(BaseEventData& e) override { Run(EventTriggerType::Submit, e); }
  void OnCancel(BaseEventData& e) override { Run(EventTriggerType::Cancel, e); }

 private:
  // Invokes a copy of each matching entry's callback, so a listener added to that entry meanwhile
  // waits for the next event, whereas a matching entry appended during the loop is still reached
  // in this pass.
  void Run(EventTriggerType type, BaseEventData& e);
  // Add appends a fresh entry each time, and handles are numbered per entry: two Adds both return
  // 1, so a handle only means something together with its entry. Appending may move the entries,
  // so don't keep pointers to them.
  std::vector<Entry> triggers_;
};

}  // namespace eng
