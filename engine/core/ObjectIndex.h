// The World's answer to "which active objects carry this tag, which active
// components are of this type": lists kept as objects become active or
// inactive, change their tag, gain or lose components, so a look-up never
// walks the scene. Each list stays in scene order (the active scene before
// the persistent objects, parents before children, siblings in order), the
// order a walk of the scene would give.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;
class TypeInfo;

class ObjectIndex {
 public:
  // Whether `a` comes before `b` in a walk of the scene.
  static bool Before(const GameObject& a, const GameObject& b);

  // `go` became active in the hierarchy, or stopped being.
  void Activated(GameObject& go);
  void Deactivated(GameObject& go);
  // Called while `go` is active in the hierarchy.
  void Retagged(GameObject& go, std::string_view oldTag);
  void ComponentAdded(Component& c);
  void ComponentRemoved(Component& c);
  // Room in the lists for every object and component that exists, active or
  // not: one made (or given a new tag) is counted here, one destroyed no
  // longer, so switching kept objects on never grows a list mid-play.
  void Made(const GameObject& go);
  void Made(const Component& c);
  void Unmade(const GameObject& go);
  void Unmade(const Component& c);
  void TagChanged(std::string_view oldTag, std::string_view newTag);

  // Objects were moved about the hierarchy: the lists are put in order again when next used.
  void Reordered() { ++order_; }

  GameObject* FirstWithTag(std::string_view tag);
  const std::vector<GameObject*>& WithTag(std::string_view tag);
  Component* FirstOfType(const TypeInfo& type);
  // Into `out` (cleared first).
  void OfType(const TypeInfo& type, std::vector<Component*>& out);
  int CountWithTag(std::string_view tag);
  int CountOfType(const TypeInfo& type);

 private:
  template <class T>
  struct List {
    std::vector<T*> members;
    unsigned long long order = 0;  // the order_ it was last sorted at
    size_t made = 0;               // how many exist that may join it
  };
  using TagList = List<GameObject>;
  using TypeList = List<Component>;

  TagList& Tagged(std::string_view tag);
  TypeList& Typed(const TypeInfo& type);
  // The concrete types seen so far that are `type` or derive from it.
  const std::vector<TypeList*>& Matching(const TypeInfo& type);
  template <class T>
  static void MakeRoom(List<T>& list);
  template <class T>
  static void LeaveRoom(List<T>& list);
  template <class T>
  void Sort(List<T>& list);
  template <class T>
  void Insert(List<T>& list, T* item);
  template <class T>
  void Erase(List<T>& list, T* item);

  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, TagList, StringHash, std::equal_to<>> tags_;
  std::unordered_map<const TypeInfo*, TypeList> types_;
  std::unordered_map<const TypeInfo*, std::vector<TypeList*>> matching_;
  unsigned long long order_ = 0;
  std::vector<GameObject*> none_;
};

}  // namespace engine
