/*
 * Turns JSON node trees into templates and builds live objects from them, or from other live
 * objects. Parsing flattens the tree into one node list linked by indices, splices nested
 * templates into it, and then reads each component into a throwaway instance to prove its values
 * and references. Load keeps finished templates in a cache owned by the World. Building walks the
 * same list in passes: objects first, then components and their fields, then the references
 * between them, and OnValidate last. Cloning follows the same order, with a source-to-clone map in
 * place of paths.
 */
#include "engine/reflect/Template.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/storage/FileUtil.h"

namespace eng {

// ---------------------------------------------------------------- the cache

namespace {
// Belongs to the World, so templates are shared within one World. Both members use the normalised
// file path as key, and only templates that parsed successfully enter byPath.
class TemplateCache : public WorldService {
 public:
  explicit TemplateCache(World&) {}
  std::unordered_map<std::string, std::shared_ptr<const Template>> byPath;
  std::vector<std::string> loading;  // nested templates being parsed, to refuse cycles
};
}  // namespace

// The static empty string gives a template without roots something to return by reference.
const std::string& Template::rootName() const {
  static const std::string kNone;
  return roots_.empty() ? kNone : nodes_[static_cast<std::size_t>(roots_.front())].name;
}

// A ".json" ending marks a path, which is used as given; anything else is a name. An empty result
// means the name was refused, and Load tests for that.
std::filesystem::path Template::PathOf(const std::string& nameOrPath) {
  std::filesystem::path p(nameOrPath);
  if (p.extension() == ".json") return p;
  return PathOfName(nameOrPath).value_or(std::filesystem::path());
}

// Turns "Door" into templates/Door.json under the assets folder, or gives nullopt for text that is
// a path and not a name. The root directory is tested separately because on Windows "/Door" has
// one without being absolute.
std::optional<std::filesystem::path> Template::PathOfName(const std::string& name) {
  const std::filesystem::path asPath(name);
  if (asPath.extension() == ".json" || asPath.is_absolute() || asPath.has_root_directory()) return std::nullopt;
  // Names are read from the templates folder and may climb into the rest of the assets
  // ("../ui/overlays/Blocker"), never out of them.
  auto file = FileUtil::Inside(Application::assetsPath(), "templates/" + name);
  if (!file) return std::nullopt;
  *file += ".json";
  // Appended as plain text, not swapped for an extension, so the name "Door.v2" becomes
  // "Door.v2.json".
  return file;
}

// Tests the name before calling Load, because Load alone would take a text ending in ".json" as a
// path.
std::shared_ptr<const Template> Template::LoadNamed(const std::string& name, std::string* error) {
  if (!PathOfName(name)) {
    const std::string err = "template name '" + name + "' is not a name inside the assets folder";
    Log::Error("template load failed: {}", err);
    if (error) *error = err;
    return nullptr;
  }
  return Load(name, error);
}

// ---------------------------------------------------------------- resolving paths

int Template::Resolve(int from, std::string_view path, std::string& error) const {
  int cur = from;  // -1: the top level (the roots)
  const std::string whole(path);
  // A leading slash starts at the roots, so the first part after it is a root's name:
  // "/Door/Handle" finds Handle below the root Door.
  if (!path.empty() && path.front() == '/') {
    cur = -1;
    path.remove_prefix(1);
  }
  // Each round consumes one part. From Door/Handle, "../Hinge" steps up to Door and then down to
  // Hinge. An empty path skips the loop and returns the starting node, while at the top level the
  // loop still runs once so that "/" alone is reported.
  while (!path.empty() || cur == -1) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (part == "..") {
      if (cur == -1) {
        error = "path '" + whole + "' goes above the top";
        return -1;
      }
      const int up = nodes_[static_cast<std::size_t>(cur)].parent;
      // A scene may step from a root to the top level and on to another root, as in "../Lamp". A
      // template's root has no siblings, so going above it is an error.
      if (up == -1 && !isScene_) {
        error = "path '" + whole + "' leaves the template";
        return -1;
      }
      cur = up;
    } else if (!part.empty() && part != ".") {
      const std::vector<int>& kids = cur == -1 ? roots_ : nodes_[static_cast<std::size_t>(cur)].children;
      // The first child of that name is taken, so a later sibling with the same name cannot be
      // reached by path.
      auto it = std::find_if(kids.begin(), kids.end(),
                             [&](int k) { return nodes_[static_cast<std::size_t>(k)].name == part; });
      if (it == kids.end()) {
        error = "no node '" + std::string(part) + "' for path '" + whole + "'";
        return -1;
      }
      // Empty and "." parts change nothing, so "Door//Handle" and "Door/./Handle" name the same
      // node.
      cur = *it;
    } else if (path.empty() && cur == -1) {
      error = "path '" + whole + "' names no node";
      return -1;
    }
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  // Reached when the last part leaves the position at the top level, as ".." does from a scene
  // root.
  if (cur == -1) {
    error = "path '" + whole + "' names no node";
    return -1;
  }
  return cur;
}

// ---------------------------------------------------------------- parsing

namespace {
// References seen from one node; at load they are checked, when building they are kept
// and resolved once the whole tree exists.
class TreeResolver final : public ReferenceResolver {
 public:
  // With keep false, Defer and CheckTarget resolve at once and report errors; with keep true they
  // trust that earlier pass.
  TreeResolver(const Template& t, bool keep) : t_(t), keep_(keep) {}
  // Index of the node whose fields are being read. It must be set before each node, since relative
  // paths start from it.
  int from = 0;

  // Carries its own from, because the resolver's has moved on to other nodes by the time the
  // reference is resolved.
  struct Pending {
    int from;
    std::string path, fieldPath;
    Assign assign;
  };
  std::vector<Pending> pending;

  // When building, the same data already passed these checks at load: only keep.
  void Defer(std::string path, std::string fieldPath, Assign assign) override {
    if (keep_) {
      pending.push_back(Pending{from, std::move(path), std::move(fieldPath), std::move(assign)});
      return;
    }
    std::string error;
    // Thrown as a FieldError, so a broken reference fails the whole parse.
    if (t_.Resolve(from, path, error) < 0) throw FieldError(t_.source() + ": " + fieldPath + ": " + error);
  }
  bool CheckTarget(const std::string& path, bool (*is)(const Component*), std::string& error) const override {
    if (keep_) return true;
    const int n = t_.Resolve(from, path, error);
    if (n < 0) return false;
    // Without a type test any existing node will do.
    if (!is) return true;
    const Template::Node& node = t_.nodes()[static_cast<std::size_t>(n)];
    // The node's transform counts as one of its components, so a reference to a transform type can
    // match too.
    if (is(Probe(node.transformType))) return true;
    for (const auto& c : node.comps)
      if (is(Probe(c.type))) return true;
    error = "the node at '" + path + "' has no component of the expected type";
    return false;
  }

 private:
  // A detached instance per type (null: a plain Transform), made on first use.
  const Component* Probe(const ComponentType* type) const {
    // A null type is a valid key here and stands for the plain Transform.
    auto& slot = probes_[type];
    if (!slot) slot = type ? type->create() : std::make_unique<Transform>();
    return slot.get();
  }
  const Template& t_;
  bool keep_;
  // Mutable because the const CheckTarget fills it. The instances live as long as the resolver, so
  // a type shared by many nodes is created once.
  mutable std::unordered_map<const ComponentType*, std::unique_ptr<Component>> probes_;
};
}  // namespace

// Fills one Template from JSON in a single run. Nodes refer to each other by index, and a parent's
// index is lower than its children's; later passes over the list depend on that order. Errors
// leave through ctx_.Fail, and the code after such a call relies on it not returning.
class TemplateParser {
 public:
  // The cache may be null when there is no World; then only a node that names a nested template
  // fails.
  TemplateParser(Template& t, TemplateCache* cache, const std::string& source, bool scene) : t_(t), cache_(cache) {
    t.source_ = source;
    t.isScene_ = scene;
    ctx_.source = source;
  }

  void Run(const OrderedJson& j) {
    if (t_.isScene_) {
      if (!j.is_object()) ctx_.Fail("a scene must be an object, got " + JsonTypeName(j));
      // Unknown keys are refused so that a misspelt one is not silently ignored.
      for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "roots" && it.key() != "name") {
          FieldPathScope s(ctx_, it.key());
          ctx_.Fail("unknown scene field");
        }
      auto roots = j.find("roots");
      if (roots == j.end() || !roots->is_array()) ctx_.Fail("a scene needs a \"roots\" array");
      for (std::size_t i = 0; i < roots->size(); ++i) {
        FieldPathScope s(ctx_, "roots");
        FieldPathScope item(ctx_, i);
        ParseNode((*roots)[i], -1);
      }
    } else {
      ParseNode(j, -1);
    }
    // Names given on spliced templates change the paths below them.
    for (Template::Node& n : t_.nodes_)
      n.path = n.parent >= 0 ? t_.nodes_[static_cast<std::size_t>(n.parent)].path + "/" + n.name : n.name;
    // Only now are all nodes present under their final names, so a reference may point to a node
    // written later in the file.
    Check();
  }

  // Adds one node with everything below it. A plain node starts from defaults and a spliced one
  // from the nested template's values; the keys given here are then laid over either.
  void ParseNode(const OrderedJson& j, int parent) {
    if (!j.is_object()) ctx_.Fail("a node must be an object, got " + JsonTypeName(j));
    // Both branches below append the new node at exactly this position: Splice puts the nested
    // root first.
    const int index = static_cast<int>(t_.nodes_.size());
    // A node made from another template: its components so far are that template's.
    std::string splicedFrom;
    std::size_t splicedComps = 0;
    if (auto it = j.find("template"); it != j.end()) {
      FieldPathScope scope(ctx_, "template");
      if (!it->is_string()) ctx_.Fail("expected a template name, got " + JsonTypeName(*it));
      splicedFrom = it->get<std::string>();
      Splice(splicedFrom, parent);
      // Marks how many leading components came from the template, so that the node's own can be
      // told apart further down.
      splicedComps = t_.nodes_[static_cast<std::size_t>(index)].comps.size();
    } else {
      t_.nodes_.emplace_back();
      t_.nodes_.back().parent = parent;
      if (parent >= 0)
        t_.nodes_[static_cast<std::size_t>(parent)].children.push_back(index);
      else
        t_.roots_.push_back(index);
    }
    // Holds only until nodes_ grows, which may move the elements; the index stays good.
    Template::Node* node = &t_.nodes_[static_cast<std::size_t>(index)];
    // An absent key leaves the value alone, so a spliced node keeps the name and tag its template
    // gave.
    auto text = [&](const char* key, std::string& out) {
      if (auto it = j.find(key); it != j.end()) {
        FieldPathScope scope(ctx_, key);
        FieldCodec<std::string>::Read(*it, out, ctx_);
      }
    };
    text("name", node->name);
    // Spliced descendants need the new name in their paths before an error below can quote one.
    RepathSubtree(index);
    // Errors inside the node name it.
    const std::string outer = ctx_.path;
    // The node's path replaces the chain of JSON keys and is put back at the end, so the parent's
    // messages keep their own prefix.
    ctx_.path = node->path;
    static const char* const kKeys[] = {"name", "active",     "layer",    "tag",      "transform", "rect",
                                        "transformType", "components", "children", "template", "overrides"};
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return it.key() == k; }) ==
          std::end(kKeys)) {
        FieldPathScope scope(ctx_, it.key());
        ctx_.Fail("unknown node field");
      }
    }
    if (auto it = j.find("active"); it != j.end()) {
      FieldPathScope scope(ctx_, "active");
      FieldCodec<bool>::Read(*it, node->active, ctx_);
    }
    if (auto it = j.find("layer"); it != j.end()) {
      FieldPathScope scope(ctx_, "layer");
      FieldCodec<int>::Read(*it, node->layer, ctx_);
    }
    text("tag", node->tag);
    ParseTransform(j, *node);
    // Applied before this node's own components are added, so an override for "." can match only
    // what the template gave, and splicedComps still counts a prefix of the list.
    if (auto it = j.find("overrides"); it != j.end()) {
      FieldPathScope scope(ctx_, "overrides");
      if (splicedFrom.empty()) ctx_.Fail("only a node made from a template takes overrides");
      if (!it->is_object()) ctx_.Fail("expected an object of node paths, got " + JsonTypeName(*it));
      for (auto o = it->begin(); o != it->end(); ++o) {
        FieldPathScope item(ctx_, o.key());
        Override(index, o.key(), o.value());
      }
      node = &t_.nodes_[static_cast<std::size_t>(index)];  // added children may have moved it
    }
    if (auto it = j.find("components"); it != j.end()) {
      FieldPathScope scope(ctx_, "components");
      if (!it->is_array()) ctx_.Fail("expected an array, got " + JsonTypeName(*it));
      for (std::size_t i = 0; i < it->size(); ++i) {
        FieldPathScope item(ctx_, i);
        Template::Comp c = ParseComp((*it)[i]);
        // A second component of a kind the template already gave is almost always a field
        // override written in the wrong place.
        for (std::size_t k = 0; k < splicedComps; ++k)
          if (node->comps[k].type == c.type) {
            FieldPathScope type(ctx_, "type");
            ctx_.Fail("'" + c.type->name + "' is already on this node from template '" + splicedFrom +
                      "': set its fields under \"overrides\" (\".\" for this node)");
          }
        node->comps.push_back(std::move(c));
      }
    }
    if (auto it = j.find("children"); it != j.end()) {
      FieldPathScope scope(ctx_, "children");
      if (!it->is_array()) ctx_.Fail("expected an array, got " + JsonTypeName(*it));
      for (std::size_t i = 0; i < it->size(); ++i) {
        FieldPathScope item(ctx_, i);
        // Passes the index, not the pointer, because each child appends to nodes_.
        ParseNode((*it)[i], index);
      }
    }
    ctx_.path = outer;
  }

  // Every component read into a detached instance, so a bad value or reference is a load
  // error rather than a surprise at the first instantiation.
  void Check() {
    // Works in resolve-at-once mode, so Defer throws on a bad path and never stores the
    // assignment.
    TreeResolver resolver(t_, false);
    ReadContext ctx;
    ctx.source = t_.source_;
    ctx.refs = &resolver;
    for (std::size_t i = 0; i < t_.nodes_.size(); ++i) {
      const Template::Node& node = t_.nodes_[i];
      resolver.from = static_cast<int>(i);
      // Extra transform fields need a registered type to read them; position, rotation and scale
      // were already read while parsing.
      if (node.transformType && !node.transformFields.empty()) {
        ctx.path = node.path + ":" + node.transformType->name;
        std::unique_ptr<Component> probe = node.transformType->create();
        node.transformType->readOrdered(node.transformFields, *probe, ctx);
      }
      for (const auto& c : node.comps) {
        ctx.path = node.path + ":" + c.type->name;
        // The instance is dropped after the read; the template keeps the raw fields and reads them
        // again for each object built.
        std::unique_ptr<Component> probe = c.type->create();
        c.type->readOrdered(c.fields, *probe, ctx);
      }
    }
  }

  // Has no reference resolver, since it reads only node settings; component fields stay raw JSON
  // until Check reads them with its own context.
  ReadContext ctx_;

 private:
  // Paths of a node and everything below it, after a name changed.
  void RepathSubtree(int index) {
    // The reference stays good through the recursion, which changes paths but adds no nodes. The
    // parent's path must already be right.
    Template::Node& n = t_.nodes_[static_cast<std::size_t>(index)];
    n.path = n.parent >= 0 ? t_.nodes_[static_cast<std::size_t>(n.parent)].path + "/" + n.name : n.name;
    for (int c : n.children) RepathSubtree(c);
  }

  // The node a path names below a spliced root: child names joined by '/', "." for the root.
  int FindBelow(int root, const std::string& path) {
    if (path == ".") return root;
    int cur = root;
    std::size_t start = 0;
    // For "Panel/Icon" the first round takes 0 to 5, "Panel", and the second 6 to 10, "Icon";
    // start is then 11 and the loop ends. The <= lets an empty path or a trailing slash yield an
    // empty part, which is refused.
    while (start <= path.size()) {
      const std::size_t slash = std::min(path.find('/', start), path.size());
      const std::string part = path.substr(start, slash - start);
      if (part.empty() || part == "." || part == "..")
        ctx_.Fail("an override path names nodes below the template's root by their names, got '" + path + "'");
      const auto& kids = t_.nodes_[static_cast<std::size_t>(cur)].children;
      auto it = std::find_if(kids.begin(), kids.end(),
                             [&](int k) { return t_.nodes_[static_cast<std::size_t>(k)].name == part; });
      if (it == kids.end()) ctx_.Fail("no node '" + part + "' for override path '" + path + "'");
      cur = *it;
      start = slash + 1;
    }
    return cur;
  }

  // Sets, on a node the spliced template made, the settings and component fields the outer
  // template gives; new children go below it. Names stay: the template's own references
  // find its nodes by name.
  void Override(int root, const std::string& path, const OrderedJson& o) {
    // Found by name below the spliced root, so a node added by an earlier override can be a target
    // as well.
    const int target = FindBelow(root, path);
    if (!o.is_object()) ctx_.Fail("an override must be an object, got " + JsonTypeName(o));
    static const char* const kKeys[] = {"active", "layer",      "tag",     "transform",
                                        "rect",   "transformType", "components", "children"};
    for (auto it = o.begin(); it != o.end(); ++it)
      if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return it.key() == k; }) ==
          std::end(kKeys)) {
        FieldPathScope scope(ctx_, it.key());
        ctx_.Fail(it.key() == "name" ? "an override cannot rename a node (the template's references use its name)"
                                     : "unknown override field");
      }
    // Must not be used once the children are parsed, because that may move the nodes; for this
    // reason children come last and use the index.
    Template::Node& n = t_.nodes_[static_cast<std::size_t>(target)];
    if (auto it = o.find("active"); it != o.end()) {
      FieldPathScope scope(ctx_, "active");
      FieldCodec<bool>::Read(*it, n.active, ctx_);
    }
    if (auto it = o.find("layer"); it != o.end()) {
      FieldPathScope scope(ctx_, "layer");
      FieldCodec<int>::Read(*it, n.layer, ctx_);
    }
    if (auto it = o.find("tag"); it != o.end()) {
      FieldPathScope scope(ctx_, "tag");
      FieldCodec<std::string>::Read(*it, n.tag, ctx_);
    }
    ParseTransform(o, n);
    if (auto it = o.find("components"); it != o.end()) {
      FieldPathScope scope(ctx_, "components");
      if (!it->is_array()) ctx_.Fail("expected an array, got " + JsonTypeName(*it));
      for (std::size_t i = 0; i < it->size(); ++i) {
        FieldPathScope item(ctx_, i);
        const OrderedJson& entry = (*it)[i];
        Template::Comp given = ParseComp(entry);
        Template::Comp* found = nullptr;
        // Goes through the whole list even after a match, since a second one makes the override
        // ambiguous.
        for (Template::Comp& c : n.comps)
          if (c.type == given.type) {
            if (found) {
              FieldPathScope type(ctx_, "type");
              ctx_.Fail("the node has more than one '" + given.type->name + "': an override cannot tell which");
            }
            found = &c;
          }
        if (!found) {
          FieldPathScope type(ctx_, "type");
          ctx_.Fail("the node has no '" + given.type->name + "' to override");
        }
        // Copied only when written, because ParseComp gives an absent "enabled" its default, which
        // would undo the template's setting.
        if (entry.contains("enabled")) found->enabled = given.enabled;
        // Merges key by key: with speed 2 and size 1 in the template, an override of speed 5
        // leaves size at 1. A value that is itself an object is replaced whole.
        for (auto f = given.fields.begin(); f != given.fields.end(); ++f) found->fields[f.key()] = f.value();
      }
    }
    if (auto it = o.find("children"); it != o.end()) {
      FieldPathScope scope(ctx_, "children");
      if (!it->is_array()) ctx_.Fail("expected an array, got " + JsonTypeName(*it));
      const std::string outer = ctx_.path;
      for (std::size_t i = 0; i < it->size(); ++i) {
        FieldPathScope item(ctx_, i);
        ParseNode((*it)[i], target);
      }
      ctx_.path = outer;
    }
  }

  // Copies the nodes of another template to the end of this list and hangs its root below parent,
  // or makes it a root when parent is -1.
  void Splice(const std::string& name, int parent) {
    if (!cache_) ctx_.Fail("nested templates need a World");
    const auto file = Template::PathOfName(name);
    if (!file) ctx_.Fail("template name '" + name + "' is not a name inside the assets folder");
    // Normalised the same way as in Load, so different spellings of one file compare equal.
    const std::string key = file->lexically_normal().string();
    // Has to come before Load: a template still being parsed is not in the cache yet, so a cycle
    // would recurse without end.
    if (std::find(cache_->loading.begin(), cache_->loading.end(), key) != cache_->loading.end())
      ctx_.Fail("template '" + name + "' includes itself");
    std::string error;
    auto nested = Template::Load(name, &error);
    if (!nested) ctx_.Fail("cannot load template '" + name + "': " + error);
    // Shifts the nested indices. With 5 nodes present, nested node 2 with parent 0 becomes node 7
    // with parent 5, and children 1 and 2 become 6 and 7.
    const int offset = static_cast<int>(t_.nodes_.size());
    for (const Template::Node& n : nested->nodes_) {
      // A copy, because the nested template is shared through the cache and later overrides change
      // the nodes here.
      Template::Node copy = n;
      copy.parent = n.parent >= 0 ? n.parent + offset : parent;
      for (int& c : copy.children) c += offset;
      t_.nodes_.push_back(std::move(copy));
    }
    // One link is enough, as a template that is not a scene has a single root, its first node.
    if (parent >= 0)
      t_.nodes_[static_cast<std::size_t>(parent)].children.push_back(offset);
    else
      t_.roots_.push_back(offset);
    // Paths below the spliced root follow the outer tree.
    for (std::size_t i = static_cast<std::size_t>(offset); i < t_.nodes_.size(); ++i) {
      Template::Node& n = t_.nodes_[i];
      const std::string base = n.parent >= 0 ? t_.nodes_[static_cast<std::size_t>(n.parent)].path + "/" : "";
      n.path = base + n.name;
    }
  }

  // Used for a node and for an override alike, so whatever the JSON leaves out keeps its present
  // value.
  void ParseTransform(const OrderedJson& j, Template::Node& node) {
    auto tt = j.find("transformType");
    auto tr = j.find("transform");
    auto rect = j.find("rect");
    if (tr != j.end() && rect != j.end()) ctx_.Fail("a node has a transform or a rect, not both");
    std::string typeName;
    // An explicit "transformType" wins over the type that "rect" implies.
    if (tt != j.end()) {
      FieldPathScope scope(ctx_, "transformType");
      FieldCodec<std::string>::Read(*tt, typeName, ctx_);
    } else if (rect != j.end()) {
      typeName = "RectTransform";
    }
    if (!typeName.empty()) {
      FieldPathScope scope(ctx_, tt != j.end() ? "transformType" : "rect");
      const ComponentType* type = ComponentRegistry::Find(typeName);
      if (!type || !type->isTransform) ctx_.Fail("'" + typeName + "' is not a registered transform type");
      node.transformType = type;
    }
    const auto body = rect != j.end() ? rect : tr;
    if (body == j.end()) return;
    FieldPathScope scope(ctx_, rect != j.end() ? "rect" : "transform");
    if (!body->is_object()) ctx_.Fail("expected an object, got " + JsonTypeName(*body));
    // Collects the keys that belong to the transform type. They stay raw here, and a plain
    // Transform accepts none of them.
    OrderedJson rest = OrderedJson::object();
    for (auto it = body->begin(); it != body->end(); ++it) {
      FieldPathScope field(ctx_, it.key());
      if (it.key() == "position")
        FieldCodec<Vector3>::Read(it.value(), node.position, ctx_);
      else if (it.key() == "rotation")
        FieldCodec<Quaternion>::Read(it.value(), node.rotation, ctx_);
      else if (it.key() == "scale")
        FieldCodec<Vector3>::Read(it.value(), node.scale, ctx_);
      else if (node.transformType)
        rest[it.key()] = it.value();
      else
        ctx_.Fail("unknown transform field");
    }
    if (node.transformType && !rest.empty()) {
      // An override adds to the fields the template already gave: equal keys are replaced and the
      // others remain.
      if (node.transformFields.is_object() && !node.transformFields.empty())
        for (auto it = rest.begin(); it != rest.end(); ++it) node.transformFields[it.key()] = it.value();
      else
        node.transformFields = std::move(rest);
    }
  }

  // Looks up the type and keeps the remaining keys as raw JSON. "type" and "enabled" are taken
  // out, so a component's own field of either name would not reach it.
  Template::Comp ParseComp(const OrderedJson& j) {
    if (!j.is_object()) ctx_.Fail("a component must be an object, got " + JsonTypeName(j));
    Template::Comp c;
    auto type = j.find("type");
    if (type == j.end() || !type->is_string()) {
      FieldPathScope scope(ctx_, "type");
      ctx_.Fail("a component needs a \"type\" name");
    }
    const std::string name = type->get<std::string>();
    c.type = ComponentRegistry::Find(name);
    if (!c.type) {
      FieldPathScope scope(ctx_, "type");
      ctx_.Fail("unknown component type '" + name + "'");
    }
    // A node has exactly one transform, made together with its object, so it cannot also be listed
    // as a component.
    if (c.type->isTransform) {
      FieldPathScope scope(ctx_, "type");
      ctx_.Fail("'" + name + "' is a transform type: give it as \"transformType\" or \"rect\"");
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "type") continue;
      if (it.key() == "enabled") {
        FieldPathScope scope(ctx_, "enabled");
        FieldCodec<bool>::Read(it.value(), c.enabled, ctx_);
        continue;
      }
      c.fields[it.key()] = it.value();
    }
    return c;
  }

  Template& t_;
  TemplateCache* cache_;
};

namespace {
// Runs the parser and turns a FieldError into null plus a message. A half-filled template is
// dropped with the local pointer, so callers see a complete one or none.
std::shared_ptr<const Template> Parse(const OrderedJson& j, const std::string& source, bool scene, std::string* error) {
  World* world = World::CurrentOrNull();
  TemplateCache* cache = world ? &world->Service<TemplateCache>() : nullptr;
  auto t = std::make_shared<Template>();
  try {
    TemplateParser parser(*t, cache, source, scene);
    parser.Run(j);
  } catch (const FieldError& e) {
    if (error) *error = e.what();
    return nullptr;
  }
  return t;
}
}  // namespace

// The result is not cached, so parsing the same JSON twice gives two separate templates.
std::shared_ptr<const Template> Template::FromJson(const OrderedJson& node, const std::string& source,
                                                   std::string* error) {
  return Parse(node, source, false, error);
}

// Differs from FromJson in expecting a "roots" array and in letting paths cross from one root to
// another.
std::shared_ptr<const Template> Template::SceneFromJson(const OrderedJson& scene, const std::string& source,
                                                        std::string* error) {
  return Parse(scene, source, true, error);
}

// Returns the cached template when there is one, so a file changed after its first load is not
// read again through this World's cache.
std::shared_ptr<const Template> Template::Load(const std::string& nameOrPath, std::string* error) {
  World& world = World::Current();
  TemplateCache& cache = world.Service<TemplateCache>();
  const std::filesystem::path path = PathOf(nameOrPath);
  if (path.empty()) {
    const std::string err = "template name '" + nameOrPath + "' leaves the assets folder";
    Log::Error("template load failed: {}", err);
    if (error) *error = err;
    return nullptr;
  }
  const std::string key = path.lexically_normal().string();
  if (auto it = cache.byPath.find(key); it != cache.byPath.end()) return it->second;
  std::string err;
  OrderedJson j;
  std::shared_ptr<const Template> t;
  if (ReadJsonFile(path, j, err)) {
    // Marks the file as in progress for nested templates. Parse returns null on a FieldError, so
    // the pop is also reached after such a failure.
    cache.loading.push_back(key);
    t = Parse(j, path.string(), false, &err);
    cache.loading.pop_back();
  }
  // Failures are not cached; the next call reads the file again.
  if (!t) {
    Log::Error("template load failed: {}", err);
    if (error) *error = err;
    return nullptr;
  }
  cache.byPath.emplace(key, t);
  return t;
}

}  // namespace eng

// ---------------------------------------------------------------- building

namespace eng {
namespace {

// Position and rotation in world space for the roots; scale still comes from the source.
struct Pose {
  Vector3 position;
  Quaternion rotation;
};

void ValidateAll(const std::vector<Component*>& made) {
  World::DispatchScope dispatch(World::Current());
  // Handles instead of raw pointers, because one OnValidate may destroy a component that is still
  // to come in the list.
  std::vector<Ref<Component>> refs(made.begin(), made.end());
  for (auto& r : refs)
    if (Component* c = r.Get()) c->OnValidate();
}

// Builds the template's nodes (all roots) under `parent`; returns the objects by node index
// (empty when creation is blocked).
std::vector<GameObject*> BuildNodes(const Template& t, Transform* parent, const std::optional<Pose>& pose,
                                    bool cloneName) {
  std::vector<GameObject*> made;
  if (World::Current().creationBlocked()) {
    Log::Warning("'{}' not instantiated: a scene is unloading or the game is quitting", t.rootName());
    return made;
  }
  BuildScope scope;
  const auto& nodes = t.nodes();
  // Parallel to the template's nodes: entry i is the object of node i, which lets indices from
  // Resolve be used directly.
  made.resize(nodes.size(), nullptr);
  std::vector<Component*> comps;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const Template::Node& n = nodes[i];
    // The parent's object already exists, because parents stand before their children in the list.
    Transform* p = n.parent >= 0 ? made[static_cast<std::size_t>(n.parent)]->transform() : parent;
    std::string name = n.name;
    // Only roots get the suffix: "Door" becomes "Door(Clone)" and its children keep their names.
    if (cloneName && n.parent < 0) name += "(Clone)";
    GameObject* go = n.transformType ? n.transformType->createObject(std::move(name), p)
                                     : GameObject::Create(std::move(name), p).Get();
    if (!go) {  // refused (a parent being destroyed): the tree so far goes with it
      // Destroying a root takes its descendants along. Going backwards visits those first, so no
      // entry is examined after its root is gone.
      for (auto it = made.rbegin(); it != made.rend(); ++it)
        if (*it && (*it)->transform()->parent() == parent) Object::DestroyImmediate(*it);
      return {};
    }
    made[i] = go;
    go->layer = n.layer;
    go->tag = n.tag;
    Transform* tr = go->transform();
    tr->SetLocalPosition(n.position);
    tr->SetLocalRotation(n.rotation);
    tr->SetLocalScale(n.scale);
    // Set after the local values and in world space, so it overrides the template's position and
    // rotation whatever the parent's placement.
    if (n.parent < 0 && pose) {
      tr->SetPosition(pose->position);
      tr->SetRotation(pose->rotation);
    }
    if (!n.active) go->SetActive(false);
  }
  // Keeps references for later, since their targets may get their components only in a later round
  // of the loop below.
  TreeResolver resolver(t, true);
  ReadContext ctx;
  ctx.source = t.source();
  ctx.refs = &resolver;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const Template::Node& n = nodes[i];
    GameObject* go = made[i];
    resolver.from = static_cast<int>(i);
    // One try per node: a refused value skips the rest of that node's components, and the other
    // nodes are still filled.
    try {
      if (n.transformType && !n.transformFields.empty()) {
        ctx.path = n.path + ":" + n.transformType->name;
        n.transformType->readOrdered(n.transformFields, *go->transform(), ctx);
      }
      for (const Template::Comp& c : n.comps) {
        std::unique_ptr<Component> owned = c.type->create();
        owned->SetEnabled(c.enabled);
        Component* raw = go->AddComponentPtr(std::move(owned));
        if (!raw) continue;
        // Recorded before its fields are read, so OnValidate also reaches a component whose read
        // failed.
        comps.push_back(raw);
        ctx.path = n.path + ":" + c.type->name;
        c.type->readOrdered(c.fields, *raw, ctx);
      }
    } catch (const FieldError& e) {
      // Checked at load, so only a value a setter refuses now lands here.
      Log::Error("{}", e.what());
    }
  }
  // Every object and component exists now, so the order of the nodes no longer matters. A failed
  // reference is logged and the rest go on.
  for (auto& p : resolver.pending) {
    std::string error;
    const int target = t.Resolve(p.from, p.path, error);
    if (target < 0 || !p.assign(made[static_cast<std::size_t>(target)], error))
      Log::Error("{}: {}: {}", t.source(), p.fieldPath, error);
  }
  // Comes last so that OnValidate sees fields and references in place.
  ValidateAll(comps);
  return made;
}

// An empty list means the build was blocked or refused, and the caller then gets null.
GameObject* FirstRoot(const Template& t, const std::vector<GameObject*>& made) {
  if (made.empty() || t.roots().empty()) return nullptr;
  return made[static_cast<std::size_t>(t.roots().front())];
}

// typeid on a reference gives the object's real class and not Component; the result is null if
// that class is not registered.
const ComponentType* TypeOf(const Component* c) {
  const Component& ref = *c;
  return ComponentRegistry::Find(std::type_index(typeid(ref)));
}

// Clones `original`'s tree; `map` receives source object -> clone for every object made.
GameObject* CloneTree(const GameObject* original, Transform* parent, const std::optional<Pose>& pose,
                      std::unordered_map<const Object*, Object*>& map) {
  if (!original) return nullptr;
  if (World::Current().creationBlocked()) {
    Log::Warning("'{}' not cloned: a scene is unloading or the game is quitting", original->name());
    return nullptr;
  }
  BuildScope scope;
  // Field copies wait until the whole tree is cloned, because remapping a reference needs its
  // target in the map.
  struct Pending {
    const ComponentType* type;
    const Component* from;
    Component* to;
  };
  std::vector<Pending> copies;
  std::vector<Component*> comps;
  std::unordered_set<const GameObject*> clones;  // a clone made under its own source is not cloned again
  // Held in a std::function so that the lambda can call itself for the children.
  std::function<GameObject*(const GameObject*, Transform*, bool)> clone = [&](const GameObject* src, Transform* p,
                                                                             bool top) -> GameObject* {
    std::string name = top ? src->name() + "(Clone)" : src->name();
    const Transform* st = src->transform();
    const Transform& stRef = *st;
    GameObject* go = nullptr;
    const ComponentType* tt = nullptr;
    // A plain Transform needs no registered type: its local values are copied directly below.
    if (typeid(stRef) != typeid(Transform)) {
      tt = ComponentRegistry::Find(std::type_index(typeid(stRef)));
      if (!tt || !tt->isTransform)
        Log::Error("Instantiate: the transform type of '{}' is not registered; the clone has a plain one",
                   st->GetPath());
    }
    go = (tt && tt->isTransform) ? tt->createObject(std::move(name), p) : GameObject::Create(std::move(name), p).Get();
    if (!go) return nullptr;  // refused: only the root can be (its parent is being destroyed)
    go->layer = src->layer;
    go->tag = src->tag;
    Transform* tr = go->transform();
    tr->SetLocalPosition(st->localPosition());
    tr->SetLocalRotation(st->localRotation());
    tr->SetLocalScale(st->localScale());
    if (!src->activeSelf()) go->SetActive(false);
    // The object, its transform and each component get entries of their own, so a reference to any
    // of them can be redirected.
    map[src] = go;
    clones.insert(go);
    map[st] = tr;
    if (tt && tt->isTransform) copies.push_back(Pending{tt, st, tr});
    for (const auto& c : src->components()) {
      // Components and children already being destroyed are left out of the clone.
      if (c->IsDestroying()) continue;
      const ComponentType* type = TypeOf(c.get());
      if (!type || !type->create || type->isTransform) {
        const Component& ref = *c;
        Log::Error("Instantiate: component {} on '{}' is not registered; the clone lacks it", typeid(ref).name(),
                   st->GetPath());
        continue;
      }
      std::unique_ptr<Component> owned = type->create();
      owned->SetEnabled(c->enabled());
      Component* raw = go->AddComponentPtr(std::move(owned));
      if (!raw) continue;
      map[c.get()] = raw;
      copies.push_back(Pending{type, c.get(), raw});
      comps.push_back(raw);
    }
    // When parent lies inside the original's tree, the new root is already among the children seen
    // here; the set of clones keeps the walk from copying it endlessly.
    for (Transform* child : st->children())
      if (!child->gameObject()->IsDestroying() && !clones.count(child->gameObject()))
        clone(child->gameObject(), tr, false);
    return go;
  };
  GameObject* root = clone(original, parent, true);
  if (!root) return nullptr;
  if (pose) {
    root->transform()->SetPosition(pose->position);
    root->transform()->SetRotation(pose->rotation);
  } else if (!parent) {
    root->transform()->SetPosition(original->transform()->position());
    root->transform()->SetRotation(original->transform()->rotation());
  }
  CopyContext ctx;
  // References inside the cloned tree move to the clone; those to outside objects, and null, stay
  // as they are.
  ctx.remap = [&map](Object* o) -> Object* {
    auto it = map.find(o);
    return it == map.end() ? o : it->second;
  };
  for (const Pending& p : copies) p.type->copy(*p.from, *p.to, ctx);
  ValidateAll(comps);
  return root;
}
}  // namespace

// Each entry point holds the build open until it has taken its handles: the Awake/OnEnable
// run as the build ends may destroy what was made.
Ref<GameObject> Instantiate(const Template& t, Transform* parent) {
  BuildScope scope;
  // The returned handle is built before scope is destroyed, as locals go after the return value.
  return FirstRoot(t, BuildNodes(t, parent, std::nullopt, true));
}

Ref<GameObject> Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                            Transform* parent) {
  BuildScope scope;
  return FirstRoot(t, BuildNodes(t, parent, Pose{position, rotation}, true));
}

Ref<GameObject> Instantiate(const GameObject* original, Transform* parent) {
  BuildScope scope;
  std::unordered_map<const Object*, Object*> map;
  return CloneTree(original, parent, std::nullopt, map);
}

// The given pose replaces the original's place and is in world space even when a parent is given.
Ref<GameObject> Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent) {
  BuildScope scope;
  std::unordered_map<const Object*, Object*> map;
  return CloneTree(original, parent, Pose{position, rotation}, map);
}

namespace detail {
// Clones the component's whole object and returns the matching component from the map. Null comes
// back when the tree was not cloned, or when this component was skipped as unregistered or being
// destroyed.
Ref<Component> CloneComponentObject(const Component* component, Transform* parent) {
  if (!component || !component->gameObject()) return nullptr;
  BuildScope scope;
  std::unordered_map<const Object*, Object*> map;
  if (!CloneTree(component->gameObject(), parent, std::nullopt, map)) return nullptr;
  auto it = map.find(component);
  return it == map.end() ? nullptr : static_cast<Component*>(it->second);
}
}  // namespace detail

bool BuildSceneObjects(const Template& t, std::string& error) {
  // Tested here because BuildNodes reports a block only by an empty list, which a scene with no
  // roots gives as well.
  if (World::Current().creationBlocked()) {
    error = "creation is blocked";
    return false;
  }
  // No parent and no "(Clone)" suffix, so scene objects stand at the top level under the names in
  // the file.
  BuildNodes(t, nullptr, std::nullopt, false);
  return true;
}

}  // namespace eng
