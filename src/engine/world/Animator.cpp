/*
 * Stores named animator parameters and hands them back; no state machine runs here. Every setter
 * and getter goes through Find, which matches name and kind together and creates a value the first
 * time a declared parameter is used. The four public name lists decide what exists.
 */
#include <algorithm>

#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace pf {

namespace {
const char* KindName(int kind) {
  // Indexed by Kind, so the order must match the enum and the array of lists in Find.
  static const char* const kNames[] = {"integer", "boolean", "float", "trigger"};
  return kNames[kind];
}
bool Declared(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

// Const because getters use it too, though it may add to params_ and reported_. Callers use the
// returned pointer at once and do not keep it.
Animator::Param* Animator::Find(std::string_view name, Kind kind) const {
  for (Param& p : params_)
    if (p.name == name && p.kind == kind) return &p;
  const std::vector<std::string>* lists[] = {&integers, &booleans, &floats, &triggers};
  // The value is created on first use, so a name may be added to the lists at run time.
  if (Declared(*lists[static_cast<int>(kind)], name)) {
    params_.push_back(Param{std::string(name), kind});
    return &params_.back();
  }
  // Each missing name is logged once per animator, which keeps a call made every frame from
  // flooding the log.
  if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
    reported_.emplace_back(name);
    log::Error("Animator: no " + std::string(KindName(static_cast<int>(kind))) + " parameter '" +
               std::string(name) + "' on " + object().Path());
  }
  return nullptr;
}

// Looks at the declarations alone, whatever the kind, and logs nothing.
bool Animator::HasParameter(std::string_view name) const {
  for (const auto* list : {&integers, &booleans, &floats, &triggers})
    if (Declared(*list, name)) return true;
  return false;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (Param* p = Find(name, Kind::kInt)) p->intValue = value;
}
int Animator::GetInteger(std::string_view name) const {
  const Param* p = Find(name, Kind::kInt);
  // An undeclared parameter reads as 0, and likewise as false or 0.0 in the other getters.
  return p ? p->intValue : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (Param* p = Find(name, Kind::kBool)) p->boolValue = value;
}
bool Animator::GetBool(std::string_view name) const {
  const Param* p = Find(name, Kind::kBool);
  return p && p->boolValue;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (Param* p = Find(name, Kind::kFloat)) p->floatValue = value;
}
float Animator::GetFloat(std::string_view name) const {
  const Param* p = Find(name, Kind::kFloat);
  return p ? p->floatValue : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
  // A trigger shares the boolean slot, but its kind keeps it apart from a boolean of the same
  // name.
  if (Param* p = Find(name, Kind::kTrigger)) p->boolValue = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = Find(name, Kind::kTrigger)) p->boolValue = false;
}
// Reading does not clear the trigger; it stays set until ResetTrigger.
bool Animator::GetTrigger(std::string_view name) const {
  const Param* p = Find(name, Kind::kTrigger);
  return p && p->boolValue;
}

}  // namespace pf
