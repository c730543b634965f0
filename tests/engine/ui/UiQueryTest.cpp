// Class names on UI elements and the subtree query: selection by kind, name and classes, in
// tree order, inactive elements only when asked; class names from templates and clones.
#include "engine/ui/UiQuery.h"

#include <gtest/gtest.h>

#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace eng;

// The tests compare names as ordered lists, parents before children and siblings in creation
// order, so the order of the Node calls in SetUp is part of what they expect. Adding or moving an
// element here changes the expected lists below.
class UiQueryTest : public testing_support::UiFixture {
 protected:
  // Panel
  //   Header (title)          Text
  //   Body
  //     Ok (button primary)   Button
  //     Hidden (button) inactive, Button
  //       Inner (button)      Button
  //     Cancel (button)       Button
  //   Footer (title small)    Text
  void SetUp() override {
    // The base set-up has to come first: the tree below hangs under the canvas.
    UiFixture::SetUp();
    panel = Rect(Node("Panel", canvas));
    // Hands the object back so that a component can be added in the same expression.
    auto add = [](GameObject* go, std::initializer_list<const char*> classes) {
      for (const char* c : classes) Rect(go)->AddToClassList(c);
      return go;
    };
    add(Node("Header", panel), {"title"})->AddComponent<Text>();
    GameObject* body = Node("Body", panel);
    add(Node("Ok", body), {"button", "primary"})->AddComponent<Button>();
    GameObject* hidden = add(Node("Hidden", body), {"button"});
    hidden->AddComponent<Button>();
    add(Node("Inner", hidden), {"button"})->AddComponent<Button>();
    // Only Hidden is switched off. Inner keeps its own flag, so leaving it out of the default
    // results means the query heeds inactive parents too.
    hidden->SetActive(false);
    add(Node("Cancel", body), {"button"})->AddComponent<Button>();
    add(Node("Footer", panel), {"title", "small"})->AddComponent<Text>();
  }
  static std::vector<std::string> Names(const std::vector<RectTransform*>& list) {
    std::vector<std::string> out;
    for (auto* r : list) out.push_back(r->gameObject()->name());
    return out;
  }
  RectTransform* panel = nullptr;
};

// Adding "a" again neither repeats it nor moves it to the end, which would give b before a.
// Removing a name that is not held changes nothing.
TEST_F(UiQueryTest, ClassNamesAreHeldOnceInOrderAndEmptyOnesAreIgnored) {
  RectTransform* r = Rect(Node("E", canvas));
  r->AddToClassList("a");
  r->AddToClassList("");
  r->AddToClassList("b");
  r->AddToClassList("a");
  EXPECT_EQ(r->classList(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(r->ClassListContains("b"));
  EXPECT_FALSE(r->ClassListContains(""));
  r->RemoveFromClassList("a");
  r->RemoveFromClassList("missing");
  EXPECT_EQ(r->classList(), (std::vector<std::string>{"b"}));
}

TEST_F(UiQueryTest, SelectsByKindNameAndClassesInTreeOrder) {
  // The query is kept by value and run twice per row, by ToList and by First, so a run must not
  // use it up.
  struct Row {
    const char* what;
    UiQuery query;
    std::vector<std::string> expected;
  };
  const Row rows[] = {
      {"everything active, the root first", UiQuery(panel),
       {"Panel", "Header", "Body", "Ok", "Cancel", "Footer"}},
      {"by class", UiQuery(panel).Class("title"), {"Header", "Footer"}},
      {"every class asked for", UiQuery(panel).Class("title").Class("small"), {"Footer"}},
      {"by kind", UiQuery(panel).OfType<Button>(), {"Ok", "Cancel"}},
      {"by kind and class", UiQuery(panel).OfType<Button>().Class("primary"), {"Ok"}},
      {"by name", UiQuery(panel).Name("Cancel"), {"Cancel"}},
      {"a kind no element has", UiQuery(panel).OfType<Image>(), {}},
      {"inactive ones when asked, children after their parent", UiQuery(panel).Class("button").IncludeInactive(),
       {"Ok", "Hidden", "Inner", "Cancel"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Names(row.query.ToList()), row.expected);
    // First has to agree with the front of ToList, and is null when nothing matches. The "-" below
    // lets an unexpected null fail the comparison instead of being dereferenced.
    RectTransform* first = row.query.First();
    if (row.expected.empty())
      EXPECT_EQ(first, nullptr);
    else
      EXPECT_EQ(first ? first->gameObject()->name() : "-", row.expected.front());
  }
  // A subtree query starts at its root; a query whose root is gone finds nothing.
  GameObject* body = panel->Find("Body")->gameObject();
  EXPECT_EQ(Names(UiQuery(Rect(body)).OfType<Button>().ToList()), (std::vector<std::string>{"Ok", "Cancel"}));
  // Built while its root is alive and run after the root is destroyed, so the query must notice
  // the loss by itself.
  UiQuery gone(Rect(body));
  Object::DestroyImmediate(body);
  EXPECT_TRUE(gone.ToList().empty());
}

TEST_F(UiQueryTest, TemplatesSetClassNamesAndClonesKeepThem) {
  // The list repeats "card" and holds an empty name: loading from a template must follow the same
  // rules as AddToClassList.
  OrderedJson j = OrderedJson::parse(R"({"name": "Card", "rect": {"classList": ["card", "", "card", "rare"]},
    "children": [{"name": "Label", "rect": {"classList": ["label"]}}]})");
  std::string error;
  auto t = Template::FromJson(j, "test", &error);
  ASSERT_TRUE(t) << error;
  GameObject* go = Instantiate(*t, panel);
  EXPECT_EQ(Rect(go)->classList(), (std::vector<std::string>{"card", "rare"}));
  // Copied from the live object, not from the template, so this covers a second path.
  GameObject* clone = Instantiate(go, panel);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(Rect(clone)->classList(), (std::vector<std::string>{"card", "rare"}));
  // One Label comes from the template's instance and one from its clone, which shows that children
  // keep their class names as well.
  EXPECT_EQ(Names(UiQuery(panel).Class("label").ToList()), (std::vector<std::string>{"Label", "Label"}));
}

}  // namespace
