/*
 * Checks the field tables through which structs, components and guarded classes are read from
 * JSON, written to it and copied. The test types declare their fields by macro, by a Fields
 * function or by a FieldsOf specialisation, and reading, writing and copying all work from that
 * one table. The tests compare values, the order of written keys, and error texts that start with
 * the source name and the field path. References to nodes need a tree for their paths, so the
 * tests for them run in a world, and the last one checks the relative paths themselves.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/FieldTable.h"
#include "support/HeadlessWorld.h"

using namespace eng;

namespace {

enum class Kind : std::uint8_t { None = 0, Cash = 1, Gem = 2 };
// With a table the enum is written by name and read by name or number: "Gem" gives Kind::Gem and 0
// gives Kind::None. Plain has no table, so it is read from a whole number and the text "One" is
// refused.
ENG_ENUM_TABLE(Kind, None, Cash, Gem)
enum class Plain { Zero, One };

struct Price {
  int Amount = 1;
  Kind Currency = Kind::Cash;
  ENG_FIELDS(Price, Amount, Currency)
};

// Holds one field for each supported kind of value. Several defaults differ from zero, so a
// default that was kept can be told from a value that was reset.
struct Level {
  std::string Id;
  bool IsTutorial = false;
  std::int64_t Seed = 7;
  float Speed = 1.5f;
  double Ratio = 0.25;
  Vector3 Spawn{1, 2, 3};
  Vector2Int Cell{0, 0};
  Quaternion Facing{1, 0, 0, 0};
  Price Cost;
  std::vector<Price> Extras;
  std::vector<bool> Flags;
  std::map<std::string, int> Weights;
  std::map<int, std::string> Names;
  std::optional<int> Cap;
  std::uint8_t Small = 3;
  OrderedMap<std::string, int> Ordered;
  std::map<Kind, float> ByKind;
  Plain Untabled = Plain::Zero;
  // Written out instead of using the one-line macro because Id has to be marked as required; the
  // other fields may be missing. The order of this list is also the order in which keys are
  // written.
  static void Fields(FieldTable<Level>& t) {
    ENG_FIELD_LIST(t, Id, IsTutorial, Seed, Speed, Ratio, Spawn, Cell, Facing, Cost, Extras, Flags, Weights, Names,
                   Cap, Small, Ordered, ByKind, Untabled);
    t.Require("Id");
  }
};

struct Base {
  int A = 0;
  ENG_FIELDS(Base, A)
};
struct Derived : Base {
  int B = 0;
  // Taking in the base's table first puts A ahead of B in the written object.
  static void Fields(FieldTable<Derived>& t) { t.Base<Base>().Field("B", &Derived::B); }
};

// The value is private and the setter turns negatives into 0, so a read that bypassed the setter
// would leave -4 in place.
class Guarded {
 public:
  int value() const { return value_; }
  void SetValue(int v) { value_ = v < 0 ? 0 : v; }

 private:
  int value_ = 5;
};
}  // namespace

// A specialisation must stand in a namespace that encloses its template, so the unnamed namespace
// is closed before it and opened again after. Getter and setter functions are used because a
// pointer to the private member is not accessible here.
template <>
struct eng::FieldsOf<Guarded> {
  static void Declare(FieldTable<Guarded>& t) {
    t.Property<int>("Value", [](const Guarded& g) { return g.value(); }, [](Guarded& g, int v) { g.SetValue(v); });
  }
};

namespace {

TEST(FieldTableTest, ReadsEveryKindAndKeepsDefaultsOfMissingOptionalFields) {
  // Ordered, as files are read: ordered maps keep the file's order.
  const auto j = OrderedJson::parse(R"({
    "Id": "L1", "IsTutorial": true, "Seed": 9007199254740993, "Speed": 2, "Ratio": 0.5,
    "Spawn": {"x": 4, "y": 5, "z": 6}, "Cell": [3, -4], "Facing": [0, 90, 0],
    "Cost": {"Amount": 30, "Currency": "Gem"},
    "Extras": [{"Amount": 1}, {"Currency": 0}],
    "Flags": [true, false, true],
    "Weights": {"b": 2, "a": 1}, "Names": {"10": "ten", "-2": "minus two"},
    "Cap": null, "Small": 255,
    "Ordered": {"z": 1, "a": 2, "m": 3}, "ByKind": {"Gem": 0.5}, "Untabled": 1
  })");
  Level l;
  // Starts with a value so that the null in the JSON is seen to clear it.
  l.Cap = 4;
  ReadFields(j, l, "levels.json");
  EXPECT_EQ(l.Id, "L1");
  EXPECT_TRUE(l.IsTutorial);
  // This is 2^53 + 1, which a double cannot hold, so the check fails if the number passes through
  // floating point on the way.
  EXPECT_EQ(l.Seed, 9007199254740993LL);
  EXPECT_FLOAT_EQ(l.Speed, 2.f);
  EXPECT_DOUBLE_EQ(l.Ratio, 0.5);
  EXPECT_EQ(l.Spawn, Vector3(4, 5, 6));
  EXPECT_EQ(l.Cell, Vector2Int(3, -4));
  // The three numbers of Facing are angles in degrees; 90 about y turns forward, which is +z, to
  // +x.
  const Vector3 fwd = l.Facing * Vec3::forward;
  EXPECT_NEAR(fwd.x, 1.f, 1e-5f);
  EXPECT_EQ(l.Cost.Amount, 30);
  EXPECT_EQ(l.Cost.Currency, Kind::Gem);
  ASSERT_EQ(l.Extras.size(), 2u);
  EXPECT_EQ(l.Extras[0].Currency, Kind::Cash);  // default kept
  EXPECT_EQ(l.Extras[1].Amount, 1);
  EXPECT_EQ(l.Extras[1].Currency, Kind::None);
  EXPECT_EQ(l.Flags, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(l.Weights, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
  EXPECT_EQ(l.Names, (std::map<int, std::string>{{10, "ten"}, {-2, "minus two"}}));
  EXPECT_FALSE(l.Cap.has_value());
  EXPECT_EQ(l.Small, 255);
  std::vector<std::string> order;
  // The ordered map keeps the order of the file, z, a, m, where a std::map would give a, m, z.
  for (auto& [k, v] : l.Ordered) order.push_back(k);
  EXPECT_EQ(order, (std::vector<std::string>{"z", "a", "m"}));
  EXPECT_FLOAT_EQ(l.ByKind.at(Kind::Gem), 0.5f);
  EXPECT_EQ(l.Untabled, Plain::One);

  // Only the required field is present, so the other values must stay as the struct sets them.
  Level defaults;
  ReadFields(Json::parse(R"({"Id": "x"})"), defaults, "min.json");
  EXPECT_EQ(defaults.Seed, 7);
  EXPECT_EQ(defaults.Spawn, Vector3(1, 2, 3));
}

TEST(FieldTableTest, ErrorsNameTheSourceAndTheFieldPath) {
  struct Case {
    const char* json;
    const char* expected;
  };
  const Case cases[] = {
      {R"({})", "cfg.json: Id: required field is missing"},
      {R"({"Id": 3})", "cfg.json: Id: expected a string, got a whole number"},
      {R"({"Id": "a", "Speed": "fast"})", "cfg.json: Speed: expected a number, got a string"},
      {R"({"Id": "a", "Seed": 1.5})", "cfg.json: Seed: expected a whole number, got 1.5"},
      {R"({"Id": "a", "Small": 256})", "cfg.json: Small: number out of range"},
      {R"({"Id": "a", "Small": -1})", "cfg.json: Small: number out of range"},
      {R"({"Id": "a", "IsTutorial": 1})", "cfg.json: IsTutorial: expected true or false, got a whole number"},
      {R"({"Id": "a", "Extras": [{}, {"Amount": "x"}]})", "cfg.json: Extras[1].Amount: expected a whole number"},
      {R"({"Id": "a", "Cost": {"Amont": 1}})", "cfg.json: Cost.Amont: unknown field"},
      {R"({"Id": "a", "Spawn": [1, 2]})", "cfg.json: Spawn: expected 3 numbers, got 2"},
      {R"({"Id": "a", "Spawn": {"x": 1, "q": 2}})", "cfg.json: Spawn: unexpected key"},
      {R"({"Id": "a", "Facing": [0, 0, 0, 0]})", "cfg.json: Facing: a rotation cannot be zero"},
      {R"({"Id": "a", "Names": {"ten": "x"}})", "cfg.json: Names.ten: not a valid key"},
      {R"({"Id": "a", "Weights": {"k": null}})", "cfg.json: Weights.k: expected a whole number, got null"},
      {R"({"Id": "a", "Flags": [true, 0]})", "cfg.json: Flags[1]: expected true or false"},
      {R"([1])", "cfg.json: expected an object, got an array"},
      {R"({"Id": "a", "Cost": {"Currency": "Gold"}})",
       "cfg.json: Cost.Currency: unknown name 'Gold' (expected one of: None, Cash, Gem)"},
      {R"({"Id": "a", "Cost": {"Currency": 7}})", "cfg.json: Cost.Currency: no name has the value 7"},
      {R"({"Id": "a", "Cost": {"Currency": true}})", "cfg.json: Cost.Currency: expected a name, got a boolean"},
      {R"({"Id": "a", "ByKind": {"Gold": 1}})", "cfg.json: ByKind.Gold: not a valid key"},
      {R"({"Id": "a", "Untabled": "One"})", "cfg.json: Untabled: expected a whole number, got a string"},
  };
  for (const auto& c : cases) {
    // A new target for each row, so that values left by one failed read cannot affect the next.
    Level l;
    std::string error;
    EXPECT_FALSE(TryReadFields(Json::parse(c.json), l, "cfg.json", error)) << c.json;
    // rfind with position 0 matches only at the very start, so the expected text is a prefix:
    // source and path have to come first, and the message may go on after them.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.json << " -> " << error;
  }
}

TEST(FieldTableTest, UnknownFieldsCanBeIgnoredForForwardCompatibleData) {
  Price p;
  std::string error;
  // Without Ignore the key "Later" would be an error, as "Amont" is in the table above.
  EXPECT_TRUE(TryReadFields(Json::parse(R"({"Amount": 4, "Later": true})"), p, "p.json", error, UnknownFields::Ignore))
      << error;
  EXPECT_EQ(p.Amount, 4);
}

TEST(FieldTableTest, WriteKeepsDeclaredOrderAndReadsBackEqual) {
  Level l;
  l.Id = "W";
  l.Extras = {{5, Kind::Gem}};
  l.Flags = {false, true};
  l.Weights = {{"z", 1}};
  l.Names = {{3, "three"}};
  l.Cap = 12;
  // The keys go in as y, then b, so an output sorted by key would be noticed.
  l.Ordered.insert("y", 1);
  l.Ordered.insert("b", 2);
  l.ByKind[Kind::Cash] = 2.f;
  l.Facing = QuatFromEuler({10, 20, 30});
  const OrderedJson j = WriteFields(l);
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  std::vector<std::string> declared;
  // The expected order comes from the table itself, so a field added to Level needs no change
  // here.
  for (const auto& f : FieldTableOf<Level>().fields()) declared.push_back(f->name());
  EXPECT_EQ(keys, declared);
  EXPECT_EQ(j["Cost"]["Currency"], "Cash");
  EXPECT_EQ(j["Ordered"].dump(), R"({"y":1,"b":2})");
  EXPECT_EQ(j["ByKind"].dump(), R"({"Cash":2.0})");

  Level back;
  ReadFields(j, back, "roundtrip");
  // Level has no equality operator, so the two written texts are compared. That covers every
  // declared field, including the rotation, which must come through reading and writing unchanged.
  EXPECT_EQ(WriteFields(back).dump(), j.dump());
  EXPECT_EQ(back.Cap, 12);
  EXPECT_EQ(back.Names.at(3), "three");
}

TEST(FieldTableTest, BaseFieldsComeFirstAndPropertiesGoThroughTheirSetter) {
  Derived d;
  ReadFields(Json::parse(R"({"A": 1, "B": 2})"), d, "d");
  EXPECT_EQ(d.A, 1);
  EXPECT_EQ(d.B, 2);
  EXPECT_EQ(WriteFields(d).dump(), R"({"A":1,"B":2})");

  Guarded g;
  ReadFields(Json::parse(R"({"Value": -4})"), g, "g");
  EXPECT_EQ(g.value(), 0);  // clamped by the setter
  Guarded h;
  CopyFields(Guarded{}, h);
  EXPECT_EQ(h.value(), 5);
}

TEST(FieldTableTest, CopyIsDeep) {
  Level a;
  a.Id = "A";
  a.Extras = {{1, Kind::Gem}, {2, Kind::Cash}};
  a.Weights = {{"k", 3}};
  Level b;
  // The target starts with three entries and the source has two, so the copy has to replace the
  // list; appending or overwriting only the first two would leave extra entries.
  b.Extras = {{9, Kind::None}, {9, Kind::None}, {9, Kind::None}};
  CopyFields(a, b);
  EXPECT_EQ(WriteFields(b).dump(), WriteFields(a).dump());
  // A change to the source after the copy must not reach b, which keeps its 1.
  a.Extras[0].Amount = 100;
  EXPECT_EQ(b.Extras[0].Amount, 1);
}

TEST(FieldTableTest, ReadsFromAFileWithErrorsThatNameIt) {
  testing_support::TempDir dir;
  const auto good = dir.path() / "good.json";
  const auto bad = dir.path() / "bad.json";
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before it is read below.
  std::ofstream(good) << R"({"Amount": 8})";
  std::ofstream(bad) << R"({"Amount": )";
  Price p;
  std::string error;
  EXPECT_TRUE(ReadFieldsFromFile(good, p, error)) << error;
  EXPECT_EQ(p.Amount, 8);
  EXPECT_FALSE(ReadFieldsFromFile(bad, p, error));
  EXPECT_NE(error.find(bad.string() + ": not valid JSON"), std::string::npos) << error;
  EXPECT_FALSE(ReadFieldsFromFile(dir.path() / "missing.json", p, error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
  // Still the 8 from the good file: neither the broken nor the missing file has touched the
  // target.
  EXPECT_EQ(p.Amount, 8);
}

// Refers to a game object, to a component and to a list of its own type, so the tests can point it
// at a child, at a stranger and at itself.
struct Holder : Component {
  Ref<GameObject> Target;
  Ref<Transform> Where;
  std::vector<Ref<Holder>> Others;
  ENG_FIELDS(Holder, Target, Where, Others)
};

class FieldTableRefTest : public testing_support::HeadlessWorld {};

TEST_F(FieldTableRefTest, ReferencesNeedATreeAndCopyRemapsThem) {
  Holder* h = GameObject::Create("H")->AddComponent<Holder>();
  std::string error;
  // A path can only be looked up from some node, and a plain read supplies none. The null Target
  // in the next read names no node, so it needs no lookup.
  EXPECT_FALSE(TryReadFields(Json::parse(R"({"Target": "../X"})"), *h, "plain", error));
  EXPECT_NE(error.find("can only be read in a scene or a template"), std::string::npos) << error;
  EXPECT_TRUE(TryReadFields(Json::parse(R"({"Target": null, "Where": ""})"), *h, "plain", error)) << error;

  GameObject* inside = GameObject::Create("Inside", h->transform());
  GameObject* outside = GameObject::Create("Outside");
  h->Target = inside;
  h->Where = outside->transform();
  h->Others = {Ref<Holder>(h)};

  Holder* copy = GameObject::Create("Copy")->AddComponent<Holder>();
  GameObject* insideCopy = GameObject::Create("InsideCopy", copy->transform());
  CopyContext ctx;
  // Decides where each copied reference points: the child and the holder are swapped for their
  // copies, and anything else is returned as it is. Target and Others therefore move to the copy's
  // side, while Where still points at the outside object.
  ctx.remap = [&](Object* o) -> Object* {
    if (o == inside) return insideCopy;
    if (o == h) return copy;
    return o;
  };
  CopyFields(*h, *copy, ctx);
  EXPECT_EQ(copy->Target.Get(), insideCopy);
  EXPECT_EQ(copy->Where.Get(), outside->transform());
  ASSERT_EQ(copy->Others.size(), 1u);
  EXPECT_EQ(copy->Others[0].Get(), copy);

  // Paths start from this transform: a child is written by name, the holder itself as a dot, and a
  // node outside its tree from the scene root with a leading slash.
  WriteContext wctx{h->transform()};
  const OrderedJson j = WriteFields(*h, wctx);
  EXPECT_EQ(j["Target"], "Inside");
  EXPECT_EQ(j["Where"], "/Outside");
  EXPECT_EQ(j["Others"][0], ".");
}

TEST(FieldTableTest, RelativeNodePaths) {
  // Declared before the world and so destroyed after it, which keeps the profile directory in
  // place for as long as the world lives.
  testing_support::TempDir dir;
  WorldConfig cfg;
  cfg.profile = dir.path();
  // This test belongs to the plain suite without a world fixture, so it makes its own before any
  // game object is created.
  World world(cfg);
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A", root->transform());
  GameObject* a1 = GameObject::Create("A1", a->transform());
  GameObject* b = GameObject::Create("B", root->transform());
  GameObject* b1 = GameObject::Create("B1", b->transform());
  struct Case {
    GameObject* from;
    GameObject* to;
    const char* path;
  };
  // From A1 to B1 the path climbs two steps, past A to Root, and then goes down through B:
  // "../../B/B1".
  const Case cases[] = {
      {a, a, "."}, {a, a1, "A1"}, {a1, a, ".."}, {a1, root, "../.."}, {a1, b1, "../../B/B1"}, {root, b1, "B/B1"},
  };
  for (const auto& c : cases) {
    const std::string p = RelativeNodePath(c.from->transform(), c.to->transform());
    EXPECT_EQ(p, c.path);
    // Find has to lead back to the same node, so that the writer and the lookup agree on the form
    // of a path.
    EXPECT_EQ(c.from->transform()->Find(p), c.to->transform()) << p;
  }
}

}  // namespace
