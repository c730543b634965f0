/*
 * Routes a clip event to a configured item by hashing its text and finding the item's index in a
 * lookup built once from the lists. Notifies and states have separate lookups, so one name may
 * serve both. Events and subscriptions build the lookups on demand, so neither depends on Awake
 * having run.
 */
#include "framework/kits/AnimNotify.h"

namespace PELDA_RS::Scripts::Utilities {

void AnimNotify::BuildLookups() {
  if (initialized) return;
  notifyLookup.clear();
  notifyLookup.reserve(Notifies.size());
  // try_emplace keeps the first index for a repeated name: with "Step" at 0 and 2, only entry 0 is
  // raised.
  for (std::size_t i = 0; i < Notifies.size(); ++i)
    if (!Notifies[i].Name.empty()) notifyLookup.try_emplace(eng::Animator::StringToHash(Notifies[i].Name), i);
  stateLookup.clear();
  stateLookup.reserve(States.size());
  for (std::size_t i = 0; i < States.size(); ++i)
    if (!States[i].Name.empty()) stateLookup.try_emplace(eng::Animator::StringToHash(States[i].Name), i);
  // From here on, entries added to or renamed in either list are not picked up.
  initialized = true;
}

void AnimNotify::OnAnimNotify(const eng::AnimationEvent& e) {
  BuildLookups();
  const std::int32_t hash = eng::Animator::StringToHash(e.stringParameter);
  if (e.intParameter == KindNotify) {
    auto it = notifyLookup.find(hash);
    if (it != notifyLookup.end()) Notifies[it->second].Invoke();
    return;
  }
  auto it = stateLookup.find(hash);
  if (it == stateLookup.end()) return;
  // A kind outside 0 to 2 gets this far but raises nothing.
  if (e.intParameter == KindStateExit) States[it->second].InvokeExit();
  else if (e.intParameter == KindStateEnter) States[it->second].InvokeEnter();
}

void AnimNotify::SubscribeNotify(const std::string& name, std::function<void()> callback) {
  BuildLookups();
  auto it = notifyLookup.find(eng::Animator::StringToHash(name));
  if (it == notifyLookup.end() || !callback) return;
  Notifies[it->second].OnAction.Add(std::move(callback));
}

void AnimNotify::SubscribeState(const std::string& name, std::function<void()> onEnter, std::function<void()> onExit) {
  BuildLookups();
  auto it = stateLookup.find(eng::Animator::StringToHash(name));
  if (it == stateLookup.end()) return;
  if (onEnter) States[it->second].OnEnterAction.Add(std::move(onEnter));
  if (onExit) States[it->second].OnExitAction.Add(std::move(onExit));
}

}  // namespace PELDA_RS::Scripts::Utilities
