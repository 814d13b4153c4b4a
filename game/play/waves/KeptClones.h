// What a pool keeps, by the template each object was cloned from, and the
// inactive place where a new clone is made and looked at before it wakes.
// The pool decides which clones are fit to keep and how one is handed out;
// a template whose clone is unfit is cloned afresh every time from then on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace game {

class KeptClones {
 public:
  struct Kind {
    std::string name;
    std::vector<engine::Ref<engine::GameObject>> objects;
    bool kept = true;
  };

  explicit KeptClones(const char* holderName) : holderName_(holderName) {}

  Kind& Named(std::string_view name);

  // A clone of the kind's template, never woken, switched off and standing
  // on its own, added to the kind; nullptr when it cannot be built or
  // `fit(clone)` says it cannot be kept (then it is destroyed unwoken and the
  // kind is cloned afresh from then on). A template that cannot be built
  // stops the program with its LoadError, as a clone of it always did.
  template <class Fit>
  engine::GameObject* Make(engine::World& world, Kind& kind, Fit fit) {
    engine::GameObject* clone = engine::Instantiate(world, kind.name, &Holder(world));
    if (!clone) return nullptr;
    if (!fit(static_cast<const engine::GameObject&>(*clone))) {
      world.DestroyImmediate(*clone);  // never woken: nothing of it ran
      kind.kept = false;
      return nullptr;
    }
    clone->SetActive(false);
    clone->transform().SetParent(nullptr);
    kind.objects.push_back(clone);
    return clone;
  }

  // Destroys the kept objects `spare(object)` finds out of use, and the
  // holder; those in use end as unkept ones. Forgets every kind.
  template <class Spare>
  void Release(Spare spare) {
    for (Kind& kind : kinds_)
      for (const auto& object : kind.objects)
        if (object && spare(static_cast<const engine::GameObject&>(*object))) engine::Destroy(*object);
    kinds_.clear();
    if (hold_) engine::Destroy(*hold_);
  }

 private:
  engine::GameObject& Holder(engine::World& world);

  const char* holderName_;
  std::vector<Kind> kinds_;
  engine::Ref<engine::GameObject> hold_;
};

}  // namespace game
