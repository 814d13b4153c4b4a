/*
 * Turns JSON templates and scenes into live objects. A Build makes each tree detached from the
 * world, expanding nested templates and queueing the references its fields ask for. The tree is
 * then placed, the references are resolved, and only then is it activated, so no object wakes with
 * a reference still unfilled. Faults in the data surface as LoadError with the file, object path
 * and field, and the partly built objects are removed. Parsed templates stay in a cache shared by
 * all builds.
 */
#include "engine/core/Loader.h"

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldLoad.h"
#include "engine/core/Format.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/services/Assets.h"

namespace engine {
namespace {

using nlohmann::json;

struct CachedTemplate {
  std::string file;
  json document;
};

// Map nodes don't move, so a document being built from stays valid while nested templates are
// added. std::less<> allows lookup by string_view without making a string.
std::map<std::string, CachedTemplate, std::less<>>& Cache() {
  static std::map<std::string, CachedTemplate, std::less<>> cache;
  return cache;
}

// Read and parse failures both become LoadError, prefixed with the file.
json ParseFile(const std::string& file) {
  std::string text;
  try {
    text = Assets::ReadText(file);
  } catch (const std::exception& e) {
    throw LoadError(file + ": " + e.what());
  }
  try {
    return json::parse(text);
  } catch (const json::exception& e) {
    // Also a number beyond what a double holds (-1e400).
    throw LoadError(file + ": not valid JSON: " + e.what());
  }
}

// Where the loader is, for error messages and for resolving paths.
struct Context {
  std::string file;
  // Names joined by slashes from the file's own root object; empty before the first object is
  // reached.
  std::string objectPath;
  GameObject* root = nullptr;  // paths resolve from here; nullptr: the scene's roots
};

// A reference met while loading a field, kept until the whole tree exists because its target may
// be built later. The context is a copy, since the one in use is gone by then.
struct PendingReference {
  Context where;
  const Component* owner;  // whose field the reference fills
  std::string field;
  std::string path;
  std::function<void(GameObject&)> assign;
};

const char* const kObjectKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                   "rotation", "scale", "components", "children", "instanceDefaults"};
// An instance can't list components or children directly; changes to those go through "override".
const char* const kInstanceKeys[] = {"template", "name",     "tag",   "layer",   "active",
                                     "position", "rotation", "scale", "override"};
const char* const kOverrideKeys[] = {"name",     "tag",   "layer",      "active",  "position",
                                     "rotation", "scale", "components", "children"};

template <size_t N>
bool Allowed(const std::string& key, const char* const (&keys)[N]) {
  for (const char* k : keys)
    if (key == k) return true;
  return false;
}

// The state of one load, used once and dropped. It is also the interface the field loaders call
// back into, so current_, owner_ and field_ must describe the field being loaded whenever one
// runs.
class Build : public FieldLoad {
 public:
  explicit Build(World& world) : world_(world) {}

  std::unique_ptr<GameObject> Object(const json& j, const Context& ctx, bool ownRoot);
  void ApplyOverride(GameObject& go, const json& o, const Context& ctx);
  void ResolveReferences();

  void deferReference(std::string path, std::function<void(GameObject&)> assign) override {
    pending_.push_back({current_, owner_, field_, std::move(path), std::move(assign)});
  }
  // FieldError carries no location; LoadFields catches it and adds the file, object and field.
  void checkAsset(std::string_view kind, std::string_view name) override {
    if (!Assets::Exists(kind, name)) throw FieldError("no " + std::string(kind) + " named '" + std::string(name) + "'");
  }

 private:
  // Gives, for example, "door.json: Door/Hinge: field 'layer': expected a layer 0 to 31".
  [[noreturn]] void Fail(const Context& ctx, const std::string& field, const std::string& what) const {
    std::string where = ctx.file + ": " + (ctx.objectPath.empty() ? "(root)" : ctx.objectPath);
    if (!field.empty()) where += ": field '" + field + "'";
    throw LoadError(where + ": " + what);
  }
  std::unique_ptr<GameObject> Instance(const json& j, const Context& ctx);
  std::unique_ptr<GameObject> Plain(const json& j, const Context& ctx, bool ownRoot);
  void ObjectProperty(GameObject& go, const std::string& key, const json& v, const Context& ctx);
  void LoadFields(Component& c, const json& entry, const Context& ctx, bool skipType);

  World& world_;
  std::vector<PendingReference> pending_;
  void CheckInstanceDefaults(const json& defaults, const Context& ctx);
  void ApplyInstanceDefaults(GameObject& go, const std::string& templateName, const Context& ctx);

  // Names of the templates being expanded, outermost first, used to catch one that contains
  // itself.
  std::vector<std::string> templateStack_;
  // The "instanceDefaults" of the plain objects being built, outermost first; they reach the
  // template instances below them in the same file only.
  std::vector<const json*> defaults_;
  Context current_;
  const Component* owner_ = nullptr;
  std::string field_;
};

// Sets one plain property, for new objects, instances and overrides alike. A key it doesn't know
// is ignored, so callers check the key against their own list first.
void Build::ObjectProperty(GameObject& go, const std::string& key, const json& v, const Context& ctx) {
  Transform& t = go.transform();
  // Only z of the fallback is used: [2, 3] gives (2, 3, 0) as a position but (2, 3, 1) as a scale,
  // which keeps the depth unscaled.
  auto vec3 = [&](Vec3 fallbackZ) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) Fail(ctx, key, "expected [x, y] or [x, y, z]");
    // Checked as a double before narrowing, so a number too large for a float is refused instead
    // of converted.
    for (const auto& e : v)
      if (!e.is_number() || !IsFieldNumber(e.get<double>())) Fail(ctx, key, kFieldNumberRule);
    return Vec3{v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : fallbackZ.z};
  };
  if (key == "name") {
    if (!v.is_string()) Fail(ctx, key, "expected a string");
    go.name = v.get<std::string>();
  } else if (key == "tag") {
    if (!v.is_string()) Fail(ctx, key, "expected a string");
    go.tag = v.get<std::string>();
  } else if (key == "layer") {
    if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 31) Fail(ctx, key, "expected a layer 0 to 31");
    go.layer = v.get<int>();
  } else if (key == "active") {
    if (!v.is_boolean()) Fail(ctx, key, "expected true or false");
    // Only the flag is stored; the object isn't in the world yet and wakes later through
    // ActivateLoaded.
    go.SetInitialActive(v.get<bool>());
  } else if (key == "position") {
    t.SetLocalPosition(vec3({0, 0, 0}));
  } else if (key == "rotation") {
    // A single number is a plain rotation; a list gives Euler angles, with z 0 if left out.
    if (v.is_number()) {
      if (!IsFieldNumber(v.get<double>())) Fail(ctx, key, kFieldNumberRule);
      t.SetLocalRotation(v.get<float>());
    } else {
      Vec3 e = vec3({0, 0, 0});
      t.SetLocalEulerAngles(e);
    }
  } else if (key == "scale") {
    t.SetLocalScale(vec3({1, 1, 1}));
  }
}

// ownRoot marks the top object of a template, from which its error paths and references start. It
// has no effect on an instance, which starts a new root for its template anyway.
std::unique_ptr<GameObject> Build::Object(const json& j, const Context& ctx, bool ownRoot) {
  if (!j.is_object()) Fail(ctx, "", "expected an object");
  if (j.contains("template")) return Instance(j, ctx);
  return Plain(j, ctx, ownRoot);
}

// Later steps win: the template's values, then the instance's own keys, then the enclosing
// defaults, then the override.
std::unique_ptr<GameObject> Build::Instance(const json& j, const Context& ctx) {
  for (auto& [key, value] : j.items())
    if (!Allowed(key, kInstanceKeys)) Fail(ctx, key, "unknown key");
  if (!j["template"].is_string()) Fail(ctx, "template", "expected a template name");
  std::string name = j["template"].get<std::string>();
  // With A holding B and B holding A, the stack is A, B when A comes up again, and the load fails
  // here instead of recursing without end.
  for (const auto& open : templateStack_)
    if (open == name) Fail(ctx, "template", "template '" + name + "' contains itself");
  std::string file;
  const json* doc;
  try {
    doc = &Loader::TemplateJson(name, &file);
  } catch (const LoadError& e) {
    // Rethrown with the place of the instance, so the message shows who asked for the template.
    Fail(ctx, "template", e.what());
  }
  templateStack_.push_back(name);
  Context inner{file, "", nullptr};
  std::vector<const json*> outerDefaults;
  // Defaults of the enclosing file are set aside while the template is built, then put back. A
  // failure skips the restoring, which is fine because it ends the whole build.
  outerDefaults.swap(defaults_);
  // The document may itself be an instance of another template, so this goes through Object and
  // not straight to Plain.
  std::unique_ptr<GameObject> go = Object(*doc, inner, true);
  defaults_.swap(outerDefaults);
  templateStack_.pop_back();
  // When templates build on one another, the outermost name is set last and stays.
  go->SetSourceTemplate(name);
  for (auto& [key, value] : j.items())
    if (key != "template" && key != "override") ObjectProperty(*go, key, value, ctx);
  ApplyInstanceDefaults(*go, name, ctx);
  // Runs in the instance's context, so references in an override resolve from the enclosing root,
  // while the template's own resolve from the template's root.
  if (j.contains("override")) ApplyOverride(*go, j["override"], ctx);
  return go;
}

std::unique_ptr<GameObject> Build::Plain(const json& j, const Context& parentCtx, bool ownRoot) {
  for (auto& [key, value] : j.items())
    if (!Allowed(key, kObjectKeys)) Fail(parentCtx, key, "unknown key");
  // A name that isn't a string gets the default only for the moment; ObjectProperty rejects it
  // below.
  std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "GameObject";
  auto go = world_.NewDetached(name);
  Context ctx = parentCtx;
  // Under "Door", a child "Hinge" becomes "Door/Hinge"; a template's root starts again with its
  // own name.
  ctx.objectPath = parentCtx.objectPath.empty() || ownRoot ? name : parentCtx.objectPath + "/" + name;
  // The pointer outlives this call: ownership is handed on later, but the object stays at the same
  // address.
  if (ownRoot) ctx.root = go.get();
  for (auto& [key, value] : j.items())
    if (key != "components" && key != "children" && key != "instanceDefaults") ObjectProperty(*go, key, value, ctx);
  if (j.contains("instanceDefaults")) CheckInstanceDefaults(j["instanceDefaults"], ctx);

  if (j.contains("components")) {
    const json& list = j["components"];
    if (!list.is_array()) Fail(ctx, "components", "expected a list");
    for (const json& entry : list) {
      if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
        Fail(ctx, "components", "each component needs a \"type\"");
      std::string typeName = entry["type"].get<std::string>();
      const TypeInfo* type = TypeRegistry::Find(typeName);
      if (!type) Fail(ctx, "components", "unknown component type " + typeName);
      if (!type->create) Fail(ctx, "components", typeName + " is abstract");
      Component* c = world_.AddComponent(*go, *type);
      // The entry's "type" key has been used already and isn't a field.
      LoadFields(*c, entry, ctx, true);
    }
  }
  if (j.contains("children")) {
    const json& list = j["children"];
    if (!list.is_array()) Fail(ctx, "children", "expected a list");
    // Pushed only around the children, so the defaults never apply to this object itself. The
    // pointer leads into the document, which must outlive the build.
    if (j.contains("instanceDefaults")) defaults_.push_back(&j["instanceDefaults"]);
    for (const json& child : list) world_.AttachChild(*go, Object(child, ctx, false));
    if (j.contains("instanceDefaults")) defaults_.pop_back();
  }
  return go;
}

void Build::CheckInstanceDefaults(const json& defaults, const Context& ctx) {
  if (!defaults.is_object()) Fail(ctx, "instanceDefaults", "expected {\"Template\": {override}}");
  for (auto& [name, entry] : defaults.items()) {
    if (!entry.is_object()) Fail(ctx, "instanceDefaults." + name, "expected an override object");
    // A misspelt template name would otherwise leave every instance of the real one untuned.
    try {
      // Called only for its exception; the parsed template stays cached for the instances that
      // follow.
      Loader::TemplateJson(name);
    } catch (const LoadError& e) {
      Fail(ctx, "instanceDefaults." + name, e.what());
    }
  }
}

// The nearest enclosing object that gives defaults for this template sets them, before the
// instance's own override: the instance states only where it differs.
void Build::ApplyInstanceDefaults(GameObject& go, const std::string& templateName, const Context& ctx) {
  // Searched from the innermost outwards, and the first match ends the search, so levels don't
  // merge. If the outer object sets layer and scale for "Lamp" and the inner one only layer, a
  // lamp below the inner one gets just the layer.
  for (auto it = defaults_.rbegin(); it != defaults_.rend(); ++it) {
    auto found = (*it)->find(templateName);
    if (found == (*it)->end()) continue;
    Context where = ctx;
    where.objectPath =
        (ctx.objectPath.empty() ? "" : ctx.objectPath + "/") + go.name + " (instanceDefaults " + templateName + ")";
    ApplyOverride(go, *found, where);
    return;
  }
}

// Loads each key through the field's own loader. With skipType false, a "type" key is treated as
// an ordinary field name.
void Build::LoadFields(Component& c, const json& entry, const Context& ctx, bool skipType) {
  for (auto& [key, value] : entry.items()) {
    if (skipType && key == "type") continue;
    const FieldInfo* f = c.type().findField(key);
    if (!f) Fail(ctx, key, c.type().name + " has no field '" + key + "'");
    // deferReference reads these three during the load below, and the owner and field together
    // identify the stale references to drop.
    current_ = ctx;
    owner_ = &c;
    field_ = c.type().name + "." + key;
    // An override loads the field anew (a list may be rebuilt): references
    // still pending from its earlier value would fill memory that is gone.
    std::erase_if(pending_, [&](const PendingReference& p) { return p.owner == &c && p.field == field_; });
    try {
      f->load(c, value, *this);
    } catch (const FieldError& e) {
      Fail(ctx, field_, e.what());
    }
  }
}

// Changes only what the object already has: a component or child that isn't found is an error,
// never an addition.
void Build::ApplyOverride(GameObject& go, const json& o, const Context& ctx) {
  if (!o.is_object()) Fail(ctx, "override", "expected an object");
  for (auto& [key, value] : o.items()) {
    if (!Allowed(key, kOverrideKeys)) Fail(ctx, "override." + key, "unknown key");
    if (key == "components") {
      if (!value.is_object()) Fail(ctx, "override.components", "expected {\"Type\": {fields}}");
      for (auto& [typeName, fields] : value.items()) {
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) Fail(ctx, "override.components", "unknown component type " + typeName);
        // Takes the first component that matches, so a second one of the same type can't be
        // reached by an override.
        Component* c = go.GetComponent(*type);
        if (!c) Fail(ctx, "override.components", "'" + go.name + "' has no " + typeName);
        if (!fields.is_object()) Fail(ctx, "override.components." + typeName, "expected an object of fields");
        LoadFields(*c, fields, ctx, false);
      }
    } else if (key == "children") {
      if (!value.is_object()) Fail(ctx, "override.children", "expected {\"Child/Path\": {override}}");
      for (auto& [path, childOverride] : value.items()) {
        Transform* t = go.transform().Find(path);
        if (!t) Fail(ctx, "override.children", "'" + go.name + "' has no child " + path);
        // The context stays that of the instance, so nested overrides report its path and resolve
        // from the same root.
        ApplyOverride(t->gameObject(), childOverride, ctx);
      }
    } else {
      ObjectProperty(go, key, value, ctx);
    }
  }
}

// Must run after placement, because references without a root are looked up in the world.
void Build::ResolveReferences() {
  for (auto& ref : pending_) {
    GameObject* target = nullptr;
    if (ref.where.root) {
      // An empty path or "." means the root itself; other paths are searched below it.
      target = ref.path.empty() || ref.path == "." ? ref.where.root : [&]() -> GameObject* {
        Transform* t = ref.where.root->transform().Find(ref.path);
        return t ? &t->gameObject() : nullptr;
      }();
    } else {
      target = world_.FindPath(ref.path);
    }
    if (!target) Fail(ref.where, ref.field, "no object at path '" + ref.path + "'");
    // The target exists but assign may still refuse it with a FieldError, which is reported at the
    // field that asked.
    try {
      ref.assign(*target);
    } catch (const FieldError& e) {
      Fail(ref.where, ref.field, e.what());
    }
  }
  pending_.clear();
}

}  // namespace

// Parses a template on first use and returns the cached document after that. The reference holds
// until ClearCache.
const nlohmann::json& Loader::TemplateJson(std::string_view name, std::string* file) {
  auto& cache = Cache();
  auto it = cache.find(name);
  if (it == cache.end()) {
    std::optional<std::string> path;
    try {
      path = Assets::Resolve("template", name);
    } catch (const std::exception& e) {
      throw LoadError(e.what());
    }
    if (!path)
      throw LoadError("no template named '" + std::string(name) + "' under " + Assets::SourceRoot() + "/templates");
    // Parsing comes before the insertion, so a broken file leaves no entry and is read again on
    // the next request.
    it = cache.emplace(std::string(name), CachedTemplate{*path, ParseFile(*path)}).first;
  }
  if (file) *file = it->second.file;
  return it->second.document;
}

// Must not run during a build, which holds pointers into the cached documents.
void Loader::ClearCache() { Cache().clear(); }

GameObject* Loader::Instantiate(World& world, std::string_view templateName, GameObject* parent, const Vec3* position,
                                float rotation) {
  try {
    Build build(world);
    // Wrapped as an instance with no other keys, so a direct request takes the same path as a
    // nested one.
    json entry = {{"template", std::string(templateName)}};
    // Until it is placed the object is the builder's alone: a failure frees it whole.
    std::unique_ptr<GameObject> built = build.Object(entry, Context{"(instantiate)", "", nullptr}, true);
    GameObject& go = world.PlaceLoaded(std::move(built), parent);
    // Without a position the template's own transform stays and the rotation argument is ignored.
    if (position) {
      go.transform().SetPosition(*position);
      go.transform().SetRotation(rotation);
    }
    try {
      build.ResolveReferences();
    } catch (const LoadError&) {
      world.DestroyImmediate(go);  // placed but never woken: no callbacks run
      throw;
    }
    world.ActivateLoaded(go);
    return &go;
  } catch (const LoadError& e) {
    world.NoteLoadFailure(e.what());
    throw;
  }
}

// Scenes aren't cached; each call reads and parses the file again.
void Loader::LoadScene(World& world, std::string_view sceneName) {
  auto path = Assets::Resolve("scene", sceneName);
  if (!path)
    throw LoadError("no scene named '" + std::string(sceneName) + "' under " + Assets::SourceRoot() + "/scenes");
  LoadSceneJson(world, ParseFile(*path), *path);
}

// The file name serves only error messages here, so the JSON may come from elsewhere.
void Loader::LoadSceneJson(World& world, const nlohmann::json& scene, const std::string& file) {
  // No root: references written in the scene itself are looked up across the world.
  Context ctx{file, "", nullptr};
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
    throw LoadError(file + ": a scene is {\"objects\": [...]}");
  for (auto& [key, value] : scene.items())
    if (key != "objects" && key != "name") throw LoadError(file + ": unknown key '" + key + "'");
  Build build(world);
  std::vector<GameObject*> roots;
  try {
    // All roots are placed before any reference is resolved, so the first object can refer to the
    // last.
    for (const json& entry : scene["objects"])
      roots.push_back(&world.PlaceLoaded(build.Object(entry, ctx, false), nullptr));
    build.ResolveReferences();
  } catch (const LoadError& e) {
    // Nothing of a scene that failed stays behind; its roots were never woken.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) world.DestroyImmediate(**it);
    world.NoteLoadFailure(e.what());
    throw;
  }
  // Waking one root can destroy another, so each is held by handle and skipped if it no longer
  // resolves.
  std::vector<Handle> handles;
  for (GameObject* r : roots) handles.push_back(r->handle());
  for (Handle h : handles)
    if (auto* r = static_cast<GameObject*>(Object::Resolve(h))) world.ActivateLoaded(*r);
}

}  // namespace engine
