/*
 * Keeps active objects in one list per tag and active components in one list per concrete type,
 * and answers look-ups from them. Insert and Erase sort a list first, because their binary search
 * needs it in order. Reordered only raises order_, and a list with an older stamp is sorted when
 * next needed in order. Made, Unmade and TagChanged change the counts that size the vectors, not
 * the membership.
 */
#include "engine/core/ObjectIndex.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"

namespace engine {
namespace {

const GameObject* ParentOf(const GameObject& go) {
  const Transform* parent = go.transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

int DepthOf(const GameObject& go) {
  int depth = 0;
  for (const GameObject* p = ParentOf(go); p; p = ParentOf(*p)) ++depth;
  return depth;
}

// Linear search in the object's own component list. A component no longer in it gets the list's
// size and so ranks after those that are.
size_t PlaceAmongComponents(const Component& c) {
  const auto& all = c.gameObject().components();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].get() == &c) return i;
  return all.size();
}

bool Less(const GameObject* a, const GameObject* b) { return ObjectIndex::Before(*a, *b); }

bool Less(const Component* a, const Component* b) {
  const GameObject& ga = a->gameObject();
  const GameObject& gb = b->gameObject();
  if (&ga != &gb) return ObjectIndex::Before(ga, gb);
  return PlaceAmongComponents(*a) < PlaceAmongComponents(*b);
}

}  // namespace

// Brings both objects to the same depth, then climbs until they share a parent, so the last
// comparison is between siblings. With a at depth 3 and b at depth 1, a climbs two levels first;
// if that lands on b, b is an ancestor and a comes after it.
bool ObjectIndex::Before(const GameObject& a, const GameObject& b) {
  if (&a == &b) return false;
  const GameObject* x = &a;
  const GameObject* y = &b;
  int dx = DepthOf(a), dy = DepthOf(b);
  // A parent comes before everything below it.
  for (; dx > dy; --dx) {
    x = ParentOf(*x);
    if (x == y) return false;
  }
  for (; dy > dx; --dy) {
    y = ParentOf(*y);
    if (y == x) return true;
  }
  // Depths are equal here, so both chains run out together and two roots end the loop with null
  // parents.
  while (ParentOf(*x) != ParentOf(*y)) {
    x = ParentOf(*x);
    y = ParentOf(*y);
  }
  if (!ParentOf(*x) && x->persistent_ != y->persistent_) return !x->persistent_;
  return x->sibling_ < y->sibling_;
}

// ---------------------------------------------------------------- keeping the lists

template <class T>
void ObjectIndex::MakeRoom(List<T>& list) {
  ++list.made;
  auto& m = list.members;
  // At least doubling avoids a reallocation on each call: with capacity 4 and a fifth member made,
  // 8 are reserved.
  if (m.capacity() < list.made) m.reserve(std::max(list.made, 2 * m.capacity()));
}

template <class T>
void ObjectIndex::LeaveRoom(List<T>& list) {
  if (list.made > 0) --list.made;
}

void ObjectIndex::Made(const GameObject& go) { MakeRoom(Tagged(go.tag())); }
void ObjectIndex::Unmade(const GameObject& go) { LeaveRoom(Tagged(go.tag())); }
void ObjectIndex::Made(const Component& c) { MakeRoom(Typed(c.type())); }
void ObjectIndex::Unmade(const Component& c) { LeaveRoom(Typed(c.type())); }

void ObjectIndex::TagChanged(std::string_view oldTag, std::string_view newTag) {
  LeaveRoom(Tagged(oldTag));
  MakeRoom(Tagged(newTag));
}

template <class T>
void ObjectIndex::Sort(List<T>& list) {
  if (list.order == order_) return;
  std::sort(list.members.begin(), list.members.end(), [](const T* a, const T* b) { return Less(a, b); });
  list.order = order_;
}

// Objects mostly become active in scene order (a scene or a clone wakes
// from the top down): then they just go at the end.
template <class T>
void ObjectIndex::Insert(List<T>& list, T* item) {
  Sort(list);
  auto& m = list.members;
  if (m.empty() || Less(m.back(), item)) {
    m.push_back(item);
    return;
  }
  m.insert(std::lower_bound(m.begin(), m.end(), item, [](const T* a, const T* b) { return Less(a, b); }), item);
}

template <class T>
void ObjectIndex::Erase(List<T>& list, T* item) {
  Sort(list);
  auto& m = list.members;
  auto at = std::lower_bound(m.begin(), m.end(), item, [](const T* a, const T* b) { return Less(a, b); });
  // The search misses an item whose place no longer fits the order, such as a component already
  // taken out of its object's list, so the whole list is scanned. An item not found is ignored.
  if (at == m.end() || *at != item) at = std::find(m.begin(), m.end(), item);
  if (at != m.end()) m.erase(at);
}

ObjectIndex::TagList& ObjectIndex::Tagged(std::string_view tag) {
  auto found = tags_.find(tag);
  if (found != tags_.end()) return found->second;
  return tags_.try_emplace(std::string(tag)).first->second;
}

// A concrete type met for the first time joins the answers already worked
// out for the types it is one of.
ObjectIndex::TypeList& ObjectIndex::Typed(const TypeInfo& type) {
  // matching_ holds pointers to these lists. They stay valid because unordered_map does not move
  // its elements on a rehash and nothing here erases one.
  auto [at, added] = types_.try_emplace(&type);
  if (added)
    for (auto& [asked, lists] : matching_)
      if (type.isA(*asked)) lists.push_back(&at->second);
  return at->second;
}

void ObjectIndex::Activated(GameObject& go) {
  Insert(Tagged(go.tag()), &go);
  for (const auto& c : go.components()) Insert(Typed(c->type()), c.get());
}

void ObjectIndex::Deactivated(GameObject& go) {
  Erase(Tagged(go.tag()), &go);
  for (const auto& c : go.components()) Erase(Typed(c->type()), c.get());
}

// go already carries its new tag, so the old one must be passed in to find the list to leave.
void ObjectIndex::Retagged(GameObject& go, std::string_view oldTag) {
  Erase(Tagged(oldTag), &go);
  Insert(Tagged(go.tag()), &go);
}

void ObjectIndex::ComponentAdded(Component& c) { Insert(Typed(c.type()), &c); }
void ObjectIndex::ComponentRemoved(Component& c) { Erase(Typed(c.type()), &c); }

// ---------------------------------------------------------------- answers

GameObject* ObjectIndex::FirstWithTag(std::string_view tag) {
  const std::vector<GameObject*>& found = WithTag(tag);
  return found.empty() ? nullptr : found.front();
}

// Returns the live list, not a copy, so switching or retagging objects while looping over it can
// change it. An unknown tag gets the shared empty list and adds no entry.
const std::vector<GameObject*>& ObjectIndex::WithTag(std::string_view tag) {
  auto found = tags_.find(tag);
  if (found == tags_.end()) return none_;
  Sort(found->second);
  return found->second.members;
}

int ObjectIndex::CountWithTag(std::string_view tag) {
  auto found = tags_.find(tag);
  return found == tags_.end() ? 0 : static_cast<int>(found->second.members.size());
}

// Scans the known types once per asked type and caches the result, even an empty one; Typed
// appends matching types met later.
const std::vector<ObjectIndex::TypeList*>& ObjectIndex::Matching(const TypeInfo& type) {
  auto found = matching_.find(&type);
  if (found != matching_.end()) return found->second;
  std::vector<TypeList*>& lists = matching_[&type];
  for (auto& [concrete, list] : types_)
    if (concrete->isA(type)) lists.push_back(&list);
  return lists;
}

Component* ObjectIndex::FirstOfType(const TypeInfo& type) {
  Component* first = nullptr;
  for (TypeList* list : Matching(type)) {
    Sort(*list);
    if (!list->members.empty() && (!first || Less(list->members.front(), first))) first = list->members.front();
  }
  return first;
}

void ObjectIndex::OfType(const TypeInfo& type, std::vector<Component*>& out) {
  out.clear();
  const std::vector<TypeList*>& lists = Matching(type);
  for (TypeList* list : lists) {
    Sort(*list);
    out.insert(out.end(), list->members.begin(), list->members.end());
  }
  // A single list is already in order, but several sorted lists placed end to end need not be.
  if (lists.size() > 1)
    std::sort(out.begin(), out.end(), [](const Component* a, const Component* b) { return Less(a, b); });
}

int ObjectIndex::CountOfType(const TypeInfo& type) {
  size_t n = 0;
  for (TypeList* list : Matching(type)) n += list->members.size();
  return static_cast<int>(n);
}

}  // namespace engine
