#pragma once
// The component on an element template and on every copy the list borrows from the pool:
// it places the copy and hands it the entry's payload.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/placeholder/IFS_Types.h"

class IFS_Element : public eng::Component {
 public:
  eng::Ref<eng::Component> dataLoader;  // used only if it is an IDataLoader
  IFS_ElementType elementType = IFS_ElementType::Flexible;
  int numberFixed = 1;

  IDataLoader* DataLoaderPF() const;
  void SetDataLoaderPF(eng::Component* loader) { dataLoader = loader; }
  int NumberFixed() const { return numberFixed; }
  IFS_ElementType ElementType() const { return elementType; }
  eng::RectTransform* RectTransform() const;

  void Awake() override;
  bool WantsUpdate() const override { return false; }

  // Places the element and starts its loader (not for an absent payload). The margin is
  // carried for callers and not used.
  void SetupData(eng::Vector2 anchoredPosition, const Vector4D& margin, const std::any& data);
  // A template stretched in either direction stands alone in its line.
  void ValidateNumberFixed();

  static bool IsStretchWidth(const eng::RectTransform* rt);
  static bool IsStretchHeight(const eng::RectTransform* rt);

  static void Fields(eng::FieldTable<IFS_Element>& t) { ENG_FIELD_LIST(t, dataLoader, elementType, numberFixed); }
};
